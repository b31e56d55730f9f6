#include "app/startup_sequence.h"

#include <exception>

namespace wl {

std::vector<std::string> runstartup(const std::vector<StartupStep>& steps, ExceptionLog& log,
                                    std::string_view classname) {
  std::vector<std::string> completed;
  for (const StartupStep& step : steps) {
    try {
      step.run();
    } catch (const std::exception& error) {
      log.add(error.what(), classname);
      break;
    }
    completed.push_back(step.name);
  }
  return completed;
}

}  // namespace wl
