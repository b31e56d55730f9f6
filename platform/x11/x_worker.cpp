#include "platform/x11/x_worker.h"

#include <X11/Xlib.h>

#include <exception>

#include "platform/x11/x_connection_loss.h"

namespace wl {

XWorker::XWorker() = default;

XWorker::~XWorker() {
  stop();
}

bool XWorker::start(Handlers handlers) {
  if (!connected() || running()) return false;
  handlers_ = std::move(handlers);
  thread_ = std::thread([this] { run(); });
  return true;
}

void XWorker::stop() {
  if (!running()) return;
  {
    std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  wake_.signal();
  thread_.join();
}

bool XWorker::post(std::function<void()> job) {
  if (!running()) return false;
  {
    std::scoped_lock lock(mutex_);
    if (ended_ || stopping_) return false;
    jobs_.push_back(std::move(job));
    ++posted_;
  }
  wake_.signal();
  return true;
}

bool XWorker::flush() {
  std::unique_lock lock(mutex_);
  const std::uint64_t last = posted_;
  done_.wait(lock, [&] { return ended_ || carriedout_ >= last; });
  return carriedout_ >= last;
}

bool XWorker::call(const std::function<void()>& job) {
  std::exception_ptr failure;
  bool finished = false;  // under mutex_
  const bool handed = post([&] {
    try {
      job();
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::scoped_lock lock(mutex_);
      finished = true;
    }
    done_.notify_all();
  });
  if (!handed) return false;
  std::unique_lock lock(mutex_);
  // A job left behind by an ended thread is never run: its references to
  // this frame are never used.
  done_.wait(lock, [&] { return finished || ended_; });
  if (!finished) return false;
  lock.unlock();
  if (failure) std::rethrow_exception(failure);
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
    std::deque<std::function<void()>> jobs;
    {
      std::scoped_lock lock(mutex_);
      if (stopping_) break;
      jobs.swap(jobs_);
    }
    for (auto& job : jobs) job();
    if (handlers_.jobsdone) handlers_.jobsdone();
    if (!jobs.empty()) {
      {
        std::scoped_lock lock(mutex_);
        carriedout_ += jobs.size();
      }
      done_.notify_all();
      continue;
    }
    if (handlers_.beforewait) handlers_.beforewait();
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
  end();
}

// The callers are let go first: the process's handler for a lost display may
// wait for the GUI thread, which may be waiting here.
void XWorker::losedisplay() {
  end();
  if (handlers_.lost) handlers_.lost();
  x_.abandon();
  reportxconnectionlost();
}

void XWorker::end() {
  {
    std::scoped_lock lock(mutex_);
    ended_ = true;
  }
  done_.notify_all();
}

}  // namespace wl
