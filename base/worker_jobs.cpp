#include "base/worker_jobs.h"

#include <exception>

namespace wl {

bool WorkerJobs::post(std::function<void()> job) {
  {
    std::scoped_lock lock(mutex_);
    if (ended_ || stopping_) return false;
    jobs_.push_back(std::move(job));
    ++posted_;
  }
  wake_.signal();
  return true;
}

bool WorkerJobs::flush() {
  std::unique_lock lock(mutex_);
  const std::uint64_t last = posted_;
  done_.wait(lock, [&] { return ended_ || carriedout_ >= last; });
  return carriedout_ >= last;
}

bool WorkerJobs::call(const std::function<void()>& job) {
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

void WorkerJobs::requeststop() {
  {
    std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  wake_.signal();
}

std::optional<WorkerJobs::Jobs> WorkerJobs::take() {
  std::scoped_lock lock(mutex_);
  if (stopping_) return std::nullopt;
  Jobs jobs;
  jobs.swap(jobs_);
  return jobs;
}

void WorkerJobs::carriedout(std::size_t count) {
  if (count == 0) return;
  {
    std::scoped_lock lock(mutex_);
    carriedout_ += count;
  }
  done_.notify_all();
}

void WorkerJobs::end() {
  {
    std::scoped_lock lock(mutex_);
    ended_ = true;
  }
  done_.notify_all();
}

void WorkerThread::stop() {
  if (!running()) return;
  jobs_.requeststop();
  thread_.join();
}

std::function<void()> JobBatch::end() {
  open_ = false;
  if (jobs_.empty()) return {};
  std::vector<std::function<void()>> jobs;
  jobs.swap(jobs_);
  return [jobs = std::move(jobs)] {
    for (const auto& job : jobs) job();
  };
}

}  // namespace wl
