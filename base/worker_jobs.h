#pragma once
// The jobs that other threads hand to a worker thread, carried out there in
// their order: handing over, waiting until they have run, and the thread's
// end, after which nothing is handed over and nobody waits any more. The
// worker takes what waits in rounds (take) and says what it has carried out.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/wake_up.h"

namespace wl {

class WorkerJobs {
 public:
  using Jobs = std::deque<std::function<void()>>;

  // `wake` wakes the worker thread when a job comes or it is to stop.
  explicit WorkerJobs(WakeUp& wake) : wake_(wake) {}

  // Hands `job` over; false when it is dropped (the thread stops or ended).
  bool post(std::function<void()> job);
  // Waits until every job handed over so far has been carried out; false
  // when the thread ended first.
  bool flush();
  // Carries out `job` on the thread and waits for it; what the job throws
  // is thrown here. False when the job could not run.
  bool call(const std::function<void()>& job);

  // The thread is asked to stop after the round it is in.
  void requeststop();
  // On the thread: the jobs that wait (perhaps none), or nothing once it is
  // to stop.
  std::optional<Jobs> take();
  // On the thread: `count` jobs of the last round have been carried out.
  void carriedout(std::size_t count);
  // The thread is done: the jobs that wait are never run, and whoever waits
  // is let go.
  void end();

 private:
  WakeUp& wake_;
  std::mutex mutex_;
  Jobs jobs_;
  std::uint64_t posted_ = 0;      // jobs handed to the thread
  std::uint64_t carriedout_ = 0;  // jobs the thread has carried out
  std::condition_variable done_;
  bool stopping_ = false;
  bool ended_ = false;
};

// A thread of its own for a worker: its loop takes the jobs handed to it
// (jobs_) and waits on wake_ for more. What other threads may ask of it.
class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread() { stop(); }
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  bool running() const { return thread_.joinable(); }
  // Ends the thread after the round it is in: jobs that wait are dropped.
  // A worker stops in its own destructor, before its loop's members go.
  void stop();
  // Hands `job` to the thread; false when it is dropped (no thread runs, or
  // it has ended).
  bool post(std::function<void()> job) { return running() && jobs_.post(std::move(job)); }
  // Waits until every job handed over so far has been carried out; false
  // when the thread ended first.
  bool flush() { return jobs_.flush(); }
  // Carries out `job` on the thread and waits for it; what the job throws
  // is thrown here. False when the job could not run.
  bool call(const std::function<void()>& job) { return running() && jobs_.call(job); }

 protected:
  // Runs `loop` on the thread.
  void launch(std::function<void()> loop) { thread_ = std::thread(std::move(loop)); }

  WakeUp wake_;
  WorkerJobs jobs_{wake_};

 private:
  std::thread thread_;
};

// The jobs one thread makes for a worker between begin and end, handed over
// as one job at the end: they run together, in their order.
class JobBatch {
 public:
  void begin() { open_ = true; }
  bool open() const { return open_; }
  void add(std::function<void()> job) { jobs_.push_back(std::move(job)); }
  // Closes the batch: its jobs as one, or an empty function for none.
  std::function<void()> end();

 private:
  bool open_ = false;
  std::vector<std::function<void()>> jobs_;
};

}  // namespace wl
