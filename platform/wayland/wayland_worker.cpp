#include "platform/wayland/wayland_worker.h"

#include <wayland-client.h>

#include <cerrno>

namespace wl {

WaylandWorker::WaylandWorker(WaylandConnection& connection) : connection_(connection) {}

WaylandWorker::~WaylandWorker() {
  stop();
}

bool WaylandWorker::start(Handlers handlers) {
  if (!connection_.connected() || !wake_.valid() || running()) return false;
  handlers_ = std::move(handlers);
  launch([this] { run(); });
  return true;
}

// Each round dispatches the events read, carries out the jobs waiting, and
// waits only once neither is left: a job's requests leave at once.
void WaylandWorker::run() {
  wl_display* display = connection_.display();
  bool broken = false;
  while (!broken) {
    broken = wl_display_dispatch_pending(display) < 0;
    std::optional<WorkerJobs::Jobs> jobs = jobs_.take();
    if (!jobs) break;
    for (auto& job : *jobs) job();
    jobs_.carriedout(jobs->size());
    if (broken || !jobs->empty()) continue;
    const Clock::time_point deadline =
        handlers_.deadline ? handlers_.deadline() : Clock::time_point::max();
    broken = !readevents(deadline);
    if (!broken && handlers_.woken) handlers_.woken(Clock::now());
  }
  if (broken) {
    jobs_.end();
    if (handlers_.lost) handlers_.lost();
    return;
  }
  wl_display_flush(display);
  jobs_.end();
}

bool WaylandWorker::dispatchpending() {
  return wl_display_dispatch_pending(connection_.display()) >= 0;
}

bool WaylandWorker::readevents(Clock::time_point deadline) {
  wl_display* display = connection_.display();
  // Events queued meanwhile are dispatched first; the read waits for more.
  while (wl_display_prepare_read(display) != 0) {
    if (wl_display_dispatch_pending(display) < 0) return false;
  }
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    return false;
  }
  const WaitEnd end = wake_.wait(wl_display_get_fd(display), deadline);
  wake_.drain();
  if (end == WaitEnd::input || end == WaitEnd::hangup) {
    // A hang-up still has its last events (an error) to read.
    return wl_display_read_events(display) >= 0 && end != WaitEnd::hangup;
  }
  wl_display_cancel_read(display);
  return end != WaitEnd::failed;
}

}  // namespace wl
