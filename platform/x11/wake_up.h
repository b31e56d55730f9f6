#pragma once
// Wakes a thread that waits in poll(): an eventfd that becomes readable.

namespace wl {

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

 private:
  int fd_ = -1;
};

}  // namespace wl
