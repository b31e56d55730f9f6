/*
 * Runs a list of steps one after another and sorts their names into completed, failed and skipped.
 * A step's needs are looked up among the steps completed so far, so a needed step must stand
 * earlier in the list.
 */
#include "app/startup_sequence.h"

#include <algorithm>
#include <exception>

namespace wl {

bool StartupOutcome::completedstep(std::string_view name) const {
  return std::find(completed.begin(), completed.end(), name) != completed.end();
}

const std::string* StartupOutcome::failure(std::string_view name) const {
  for (const Failure& failure : failed) {
    if (failure.step == name) return &failure.message;
  }
  return nullptr;
}

StartupOutcome runstartup(const std::vector<StartupStep>& steps, ExceptionLog& log,
                          std::string_view classname) {
  StartupOutcome outcome;
  for (const StartupStep& step : steps) {
    // A step without needs is ready at once. A skipped step never enters completed, which is how
    // skipping passes on to the steps that need it.
    const bool ready =
        std::all_of(step.needs.begin(), step.needs.end(),
                    [&outcome](const std::string& need) { return outcome.completedstep(need); });
    if (!ready) {
      outcome.skipped.push_back(step.name);
      continue;
    }
    try {
      step.run();
    } catch (const std::exception& error) {
      log.add(error.what(), classname);
      outcome.failed.push_back({step.name, error.what()});
      continue;
    }
    outcome.completed.push_back(step.name);
  }
  return outcome;
}

}  // namespace wl
