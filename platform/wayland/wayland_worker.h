#pragma once
// A thread of its own on a Wayland connection of its own: it dispatches the
// connection's events, carries out the jobs that other threads hand it in
// their order, and wakes by itself at its user's deadline. Nothing else
// uses the connection while the thread runs.
//
// A connection that breaks means the compositor has gone or ended this
// client: the thread lets go of every caller that waits for it, tells its
// user and ends. Jobs handed over later are dropped.

#include <chrono>
#include <functional>

#include "base/worker_jobs.h"
#include "platform/wayland/wayland_connection.h"

namespace wl {

class WaylandWorker : public WorkerThread {
 public:
  using Clock = std::chrono::steady_clock;

  // What the thread does besides the jobs and the events' own listeners.
  // Each runs on the thread and may be left empty.
  struct Handlers {
    // When the wait ends at the latest without events or jobs; max() for never.
    std::function<Clock::time_point()> deadline;
    // After each wait, with the time it ended.
    std::function<void(Clock::time_point now)> woken;
    // The connection has broken; no request may follow.
    std::function<void()> lost;
  };

  explicit WaylandWorker(WaylandConnection& connection);
  ~WaylandWorker();  // stops the thread
  WaylandWorker(const WaylandWorker&) = delete;
  WaylandWorker& operator=(const WaylandWorker&) = delete;

  // Starts the thread; false when there is no connection.
  bool start(Handlers handlers);
  // On the thread, in a job: dispatches the events that come until `until`,
  // or until a job is handed over; false when the connection broke.
  bool dispatchuntil(Clock::time_point until) { return readevents(until) && dispatchpending(); }

 private:
  void run();
  // Reads what the connection has, or gives up the read; false when it broke.
  bool readevents(Clock::time_point deadline);
  bool dispatchpending();

  WaylandConnection& connection_;
  Handlers handlers_;
};

}  // namespace wl
