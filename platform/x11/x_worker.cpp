#include "platform/x11/x_worker.h"

#include <X11/Xlib.h>

#include "platform/x11/x_connection_loss.h"

namespace wl {

XWorker::XWorker() = default;

XWorker::~XWorker() {
  stop();
}

bool XWorker::start(Handlers handlers) {
  if (!connected() || running()) return false;
  handlers_ = std::move(handlers);
  launch([this] { run(); });
  return true;
}

// Each wake-up carries out every job waiting, and reads the events again
// before the thread waits: a job may have queued some.
void XWorker::run() {
  Display* display = x_.display();
  while (true) {
    if (handlers_.readevents) {
      handlers_.readevents();
    } else {
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
      }
    }
    std::optional<WorkerJobs::Jobs> jobs = jobs_.take();
    if (!jobs) break;
    for (auto& job : *jobs) job();
    if (handlers_.jobsdone) handlers_.jobsdone();
    if (!jobs->empty()) {
      jobs_.carriedout(jobs->size());
      continue;
    }
    if (handlers_.beforewait) handlers_.beforewait();
    // A reply the handler waited for may have brought events along: they
    // are in Xlib's queue, not on the connection, and no wait would see them.
    if (XQLength(display) > 0) continue;
    const Clock::time_point deadline =
        handlers_.deadline ? handlers_.deadline() : Clock::time_point::max();
    const WaitEnd end = wake_.wait(ConnectionNumber(display), deadline);
    wake_.drain();
    if (end == WaitEnd::hangup) {
      losedisplay();
      return;
    }
    if (handlers_.woken) handlers_.woken(Clock::now());
  }
  if (handlers_.stopping) handlers_.stopping();
  jobs_.end();
}

// The callers are let go first: the process's handler for a lost display may
// wait for the GUI thread, which may be waiting here.
void XWorker::losedisplay() {
  jobs_.end();
  if (handlers_.lost) handlers_.lost();
  x_.abandon();
  reportxconnectionlost();
}

}  // namespace wl
