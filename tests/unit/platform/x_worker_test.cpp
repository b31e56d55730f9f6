// The X worker thread on a private Xvfb: jobs from other threads, deadlines,
// and a display that goes away under the worker and its users.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../hooks/private_display.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_keyboard.h"
#include "platform/x11/x_connection_loss.h"
#include "platform/x11/x_worker.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace wl {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 10s;  // only a broken worker makes a test wait this long

using X11WorkerTest = test::PrivateDisplayTest;

TEST_F(X11WorkerTest, AJobFromAnotherThreadRunsOnTheWorkerAndItsResultReturns) {
  XWorker worker;
  ASSERT_TRUE(worker.start({}));  // no deadline: only the job's wake-up ends the wait
  auto asked = std::async(std::launch::async, [&] {
    std::thread::id ranon;
    Atom atom = None;
    const bool ran = worker.call([&] {
      ranon = std::this_thread::get_id();
      atom = XInternAtom(worker.display(), "WORDLOOM_WORKER_TEST", False);
    });
    return std::tuple(ran, ranon, atom, std::this_thread::get_id());
  });
  ASSERT_EQ(asked.wait_for(kPatience), std::future_status::ready) << "the job never ran";
  const auto [ran, ranon, atom, caller] = asked.get();
  EXPECT_TRUE(ran);
  EXPECT_NE(ranon, caller);
  EXPECT_NE(ranon, std::this_thread::get_id());
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(atom, XInternAtom(other, "WORDLOOM_WORKER_TEST", True)) << "the server's own atom";
  XCloseDisplay(other);

  EXPECT_THROW(
      {
        try {
          worker.call([] { throw std::runtime_error("from the worker"); });
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "from the worker");
          throw;
        }
      },
      std::runtime_error);
}

TEST_F(X11WorkerTest, JobsFromSeveralThreadsRunInTheOrderEachHandedThemOver) {
  constexpr int kThreads = 3;
  constexpr int kJobs = 200;
  XWorker worker;
  ASSERT_TRUE(worker.start({}));
  std::vector<std::vector<int>> seen(kThreads);  // the worker's only
  std::vector<std::thread> posters;
  for (int poster = 0; poster < kThreads; ++poster) {
    posters.emplace_back([&, poster] {
      for (int job = 0; job < kJobs; ++job) {
        EXPECT_TRUE(worker.post([&, poster, job] { seen[poster].push_back(job); }));
      }
    });
  }
  for (auto& poster : posters) poster.join();
  ASSERT_TRUE(worker.flush());
  for (int poster = 0; poster < kThreads; ++poster) {
    ASSERT_EQ(seen[poster].size(), static_cast<std::size_t>(kJobs)) << poster;
    for (int job = 0; job < kJobs; ++job) EXPECT_EQ(seen[poster][job], job) << poster;
  }
}

TEST_F(X11WorkerTest, TheWorkerWakesAtItsDeadlineWithoutAJob) {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<XWorker::Clock::time_point> wakes;
  const auto deadline = XWorker::Clock::now() + 50ms;
  XWorker::Handlers handlers;
  handlers.deadline = [&] {
    std::scoped_lock lock(mutex);
    return wakes.empty() ? deadline : XWorker::Clock::time_point::max();
  };
  handlers.woken = [&](XWorker::Clock::time_point now) {
    {
      std::scoped_lock lock(mutex);
      wakes.push_back(now);
    }
    changed.notify_all();
  };
  XWorker worker;
  ASSERT_TRUE(worker.start(std::move(handlers)));
  std::unique_lock lock(mutex);
  ASSERT_TRUE(changed.wait_for(lock, kPatience, [&] { return !wakes.empty(); }))
      << "the deadline passed unnoticed";
  // Nothing but the deadline can wake it: no event is selected, no job comes.
  EXPECT_GE(wakes.front(), deadline) << "woke before its deadline";
}

TEST(X11WorkerWithoutDisplayTest, RefusesJobsAndNobodyWaitsForIt) {
  const char* previous = std::getenv("DISPLAY");
  const std::string saved = previous ? previous : "";
  unsetenv("DISPLAY");
  {
    XWorker worker;
    EXPECT_FALSE(worker.connected());
    EXPECT_FALSE(worker.start({}));
    bool ran = false;
    EXPECT_FALSE(worker.post([&] { ran = true; }));
    EXPECT_FALSE(worker.call([&] { ran = true; }));
    EXPECT_TRUE(worker.flush());
    EXPECT_FALSE(ran);
  }
  if (previous) setenv("DISPLAY", saved.c_str(), 1);
}

// The display loss tests run in a child process: the handler for a lost
// display ends it with kLost.
constexpr int kLost = 42;
constexpr int kNoServer = 43;

[[noreturn]] void endaslost() {
  std::_Exit(kLost);
}

struct DisplayUser {
  const char* name;
  // Makes the user and lets its thread go through one round of work.
  std::function<std::shared_ptr<void>()> start;
};

[[noreturn]] void loseserverunder(const DisplayUser& user) {
  auto server = std::make_unique<test::PrivateDisplay>();  // the child's own
  if (!server->ready()) std::_Exit(kNoServer);
  onxconnectionlost(endaslost);
  const std::shared_ptr<void> running = user.start();
  // Without a last event to its clients: the connection only hangs up.
  server->crash();
  std::this_thread::sleep_for(kPatience);
  std::_Exit(0);  // nobody reported the loss
}

TEST_F(X11WorkerTest, AConnectionThatHangsUpIsReportedAsTheDisplayLost) {
  const DisplayUser users[] = {
      {"a worker on its own",
       [] {
         auto worker = std::make_shared<XWorker>();
         worker->start({});
         worker->call([] {});
         return std::shared_ptr<void>(worker);
       }},
      {"the keyboard",
       [] {
         auto keyboard = std::make_shared<X11Keyboard>();
         keyboard->setactionkeys({});
         return std::shared_ptr<void>(keyboard);
       }},
      {"the clipboard",
       [] {
         auto clipboard = std::make_shared<X11Clipboard>();
         clipboard->settext("before the loss");
         return std::shared_ptr<void>(clipboard);
       }},
  };
  for (const DisplayUser& user : users) {
    EXPECT_EXIT(loseserverunder(user), ::testing::ExitedWithCode(kLost), "") << user.name;
  }
}

}  // namespace
}  // namespace wl
