#pragma once
// Runs the main window's start-up steps in order. A step that raises goes to
// the exception log under the main window's class name; the steps that need
// it (directly or through another step) are skipped, and every other step
// still runs, so that one broken part does not take the rest of the program
// down with it.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/exception_log.h"

namespace wl {

struct StartupStep {
  std::string name;
  std::function<void()> run;
  // Steps that must have completed for this one to make sense.
  std::vector<std::string> needs = {};
};

struct StartupOutcome {
  std::vector<std::string> completed;  // in order
  struct Failure {
    std::string step;
    std::string message;
  };
  std::vector<Failure> failed;       // the steps that raised, in order
  std::vector<std::string> skipped;  // for want of a step they need

  bool completedstep(std::string_view name) const;
  // The message of the step that raised; nothing when it did not raise.
  const std::string* failure(std::string_view name) const;
};

StartupOutcome runstartup(const std::vector<StartupStep>& steps, ExceptionLog& log,
                          std::string_view classname);

}  // namespace wl
