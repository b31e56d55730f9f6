#pragma once
// A private X server (Xvfb) for tests that need a display, and small helpers
// to run the desktop tools against it.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>

#include <string>
#include <vector>

namespace wl::test {

class PrivateDisplay {
 public:
  PrivateDisplay();  // starts Xvfb on a free display and points DISPLAY at it
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  bool ready() const { return !name_.empty(); }
  // The server dies at once, without a word to its clients, as when the
  // session ends without notice.
  void crash();
  const std::string& name() const { return name_; }
  // Why the server could not be started.
  const std::string& problem() const { return problem_; }

 private:
  pid_t server_ = -1;
  std::string name_;
  std::string problem_;
  std::string previous_;
};

// Tests that share one private display; skipped when no Xvfb can be started.
class PrivateDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = std::make_unique<PrivateDisplay>(); }
  static void TearDownTestSuite() { display_.reset(); }
  void SetUp() override {
    if (!display_->ready()) GTEST_SKIP() << display_->problem();
  }

 private:
  static inline std::unique_ptr<PrivateDisplay> display_;
};

// Runs a program with `arguments` and waits for it; its exit status.
int runprogram(const std::vector<std::string>& arguments);

}  // namespace wl::test
