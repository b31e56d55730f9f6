#pragma once
// Runs the main window's start-up steps in order. A step that raises ends
// the sequence there: the exception goes to the exception log under the main
// window's class name and the remaining steps are skipped; the program goes
// on with what has started.

#include <functional>
#include <string>
#include <vector>

#include "app/exception_log.h"

namespace wl {

struct StartupStep {
  std::string name;
  std::function<void()> run;
};

// Returns the names of the steps that completed, in order.
std::vector<std::string> runstartup(const std::vector<StartupStep>& steps, ExceptionLog& log,
                                    std::string_view classname);

}  // namespace wl
