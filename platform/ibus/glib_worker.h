#pragma once
// A thread of its own with a GLib main context of its own, pushed as the
// thread's default: whatever GLib or GDBus object is made on the thread
// delivers its events there. The thread carries out the jobs that other
// threads hand it in their order and wakes by itself at its user's
// deadline.

#include <chrono>
#include <functional>

#include "base/worker_jobs.h"

struct _GMainContext;

namespace wl {

class GlibWorker : public WorkerThread {
 public:
  using Clock = std::chrono::steady_clock;

  struct Handlers {
    // When the wait ends at the latest without events or jobs; max() for never.
    std::function<Clock::time_point()> deadline;
    // After each wait, with the time it ended.
    std::function<void(Clock::time_point now)> woken;
  };

  GlibWorker();
  ~GlibWorker();  // stops the thread
  GlibWorker(const GlibWorker&) = delete;
  GlibWorker& operator=(const GlibWorker&) = delete;

  // Starts the thread; false when it runs already.
  bool start(Handlers handlers);

 private:
  void run();
  // Waits until an event, a job or `deadline` and dispatches what came.
  void iterate(Clock::time_point deadline);

  _GMainContext* context_;
  Handlers handlers_;
};

}  // namespace wl
