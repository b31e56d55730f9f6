#pragma once
// Wakes a thread that waits in poll(): an eventfd that becomes readable. The
// thread waits for its connection and the wake-up together, until a deadline
// of its own. Needs neither Qt nor Xlib: the hook libraries use it too.

#include <chrono>

namespace wl {

// The milliseconds for poll() until `deadline`, rounded up so that the wait
// never ends before it; -1 (no limit) for time_point::max().
int pollmilliseconds(std::chrono::steady_clock::time_point deadline);

// What ended a wait; when several things happened at once, the first here.
enum class WaitEnd {
  hangup,  // the connection hung up or failed (POLLHUP, POLLERR): its peer is gone
  woken,   // signal() was called
  input,   // the connection has something to read
  deadline,
  failed,  // poll() itself failed
};

class WakeUp {
 public:
  WakeUp();
  ~WakeUp();
  WakeUp(const WakeUp&) = delete;
  WakeUp& operator=(const WakeUp&) = delete;

  bool valid() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  void signal();  // readable from now on
  void drain();   // no longer readable

  // Waits until `connection` can be read or hangs up, this wake-up is
  // signalled, or `deadline` passes (time_point::max(): never). A signal
  // stays until drain().
  WaitEnd wait(int connection, std::chrono::steady_clock::time_point deadline) const;

 private:
  int fd_ = -1;
};

}  // namespace wl
