#pragma once
// A thread of its own on an X connection of its own, for the desktop services
// that must go on while the GUI thread is busy (the clipboard, the keyboard).
// The thread reads the connection's events, carries out the jobs that other
// threads hand it in their order, and wakes by itself at its user's deadline.
//
// A connection that hangs up means the display has gone: the thread lets go
// of every caller that waits for it, tells its user, and reports the loss to
// the process (x_connection_loss.h); Xlib is not called on the connection
// again. Jobs handed over later are dropped.

#include <chrono>
#include <functional>

#include "base/worker_jobs.h"
#include "platform/x11/x_connection.h"

namespace wl {

class XWorker : public WorkerThread {
 public:
  using Clock = std::chrono::steady_clock;

  // What the thread does besides the jobs. Each runs on the thread and may
  // be left empty.
  struct Handlers {
    // Handles every event the connection has queued; before each round of
    // jobs. Empty: the events are read and dropped.
    std::function<void()> readevents;
    // After each round of jobs, also after an empty one.
    std::function<void()> jobsdone;
    // Once no job is left, before the thread waits.
    std::function<void()> beforewait;
    // When the wait ends at the latest without events or jobs; max() for never.
    std::function<Clock::time_point()> deadline;
    // After each wait, with the time it ended.
    std::function<void(Clock::time_point now)> woken;
    // The display has gone; no Xlib call may follow.
    std::function<void()> lost;
    // The last words on the connection when the worker stops.
    std::function<void()> stopping;
  };

  XWorker();   // connects to the display of $DISPLAY; no thread runs yet
  ~XWorker();  // stops the thread
  XWorker(const XWorker&) = delete;
  XWorker& operator=(const XWorker&) = delete;

  // A connection (and a wake-up for the thread) could be had. Until the
  // thread runs, its connection may be used from the thread that made it.
  bool connected() const { return x_.connected() && wake_.valid(); }
  _XDisplay* display() const { return x_.display(); }
  XConnection& connection() { return x_; }

  // Starts the thread; false when there is no connection.
  bool start(Handlers handlers);

 private:
  void run();
  void losedisplay();

  Handlers handlers_;
  XConnection x_;
};

}  // namespace wl
