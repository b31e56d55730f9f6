/*
 * Runs four small steps through runstartup and checks how failures spread. Each case says which
 * steps throw; the test then compares the completed, failed and skipped lists, the log and the
 * record of what really ran. Skipping passes along the chain of needs, while steps outside it
 * still run.
 */
#include "app/startup_sequence.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace wl {
namespace {

using Names = std::vector<std::string>;

// Steps a, b, c, d in that order: c needs a, d needs c (and so a through it).
struct Case {
  const char* title;
  // Steps whose action throws. The three lists below hold the expected names in step order.
  std::set<std::string> raising;
  Names completed;
  Names failed;
  Names skipped;
};

// With "a" throwing, c is skipped for its need of a, and d because c was skipped, although c
// itself did not fail; b needs nothing and completes.
const Case kCases[] = {
    {"all complete", {}, {"a", "b", "c", "d"}, {}, {}},
    {"an independent step fails alone", {"b"}, {"a", "c", "d"}, {"b"}, {}},
    {"a failed need skips its users, also indirect ones", {"a"}, {"b"}, {"a"}, {"c", "d"}},
    {"the last step fails", {"d"}, {"a", "b", "c"}, {"d"}, {}},
    {"two failures", {"b", "c"}, {"a"}, {"b", "c"}, {"d"}},
};

TEST(StartupSequence, StepsThatNeedAFailedStepAreSkippedTheOthersRun) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.title);
    Names ran;
    auto step = [&](std::string name, Names needs) {
      // The action keeps its own copy of name, as the parameter is gone when it runs. It records
      // the name before throwing, so ran holds failed steps as well.
      return StartupStep{name,
                         [&ran, &test, name] {
                           ran.push_back(name);
                           if (test.raising.contains(name))
                             throw std::runtime_error(name + " broke");
                         },
                         std::move(needs)};
    };
    ExceptionLog log;
    const StartupOutcome outcome = runstartup(
        {step("a", {}), step("b", {}), step("c", {"a"}), step("d", {"c"})}, log, "TForm1");
    EXPECT_EQ(outcome.completed, test.completed);
    EXPECT_EQ(outcome.skipped, test.skipped);
    Names failed;
    Names lines;
    for (const auto& failure : outcome.failed) {
      failed.push_back(failure.step);
      EXPECT_EQ(failure.message, failure.step + " broke");
      // Stops the test on a null pointer, since the next check reads through it.
      ASSERT_NE(outcome.failure(failure.step), nullptr);
      EXPECT_EQ(*outcome.failure(failure.step), failure.message);
      lines.push_back(exceptionline(failure.message, "TForm1"));
    }
    EXPECT_EQ(failed, test.failed);
    EXPECT_EQ(log.lines(), lines) << "one log line per failed step, none for a skipped one";
    // A skipped step never runs.
    for (const std::string& skipped : test.skipped)
      EXPECT_EQ(std::count(ran.begin(), ran.end(), skipped), 0) << skipped;
    for (const std::string& done : test.completed) {
      EXPECT_TRUE(outcome.completedstep(done));
      EXPECT_EQ(outcome.failure(done), nullptr);
    }
  }
}

}  // namespace
}  // namespace wl
