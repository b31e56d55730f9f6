#pragma once
// Start-up failures the user is told of: the exception log and standard
// error, and the warning box when keyboard monitoring could not be started.

#include <filesystem>
#include <string>

namespace wl {

inline constexpr const char* kKeyHookNotStarted =
    "The keyboard hook could not be started: typed words are not watched until monitoring is "
    "switched on again.";

// What kept keyboard monitoring off.
enum class MonitoringOffCause {
  KeyboardHook,  // wlk.dat did not start its hook
  MouseHook,     // wlm.dat did not start: clicks that move the caret go unseen
  WorkingSet,    // no actions were loaded: no triggers to watch for
  Desktop,       // the desktop session lets no program watch typing this way
};

inline constexpr const char* kMonitoringOffHeading =
    "Keyboard monitoring is off: your triggers will not expand until the cause below is fixed.";

// The warning box's text: the heading, the cause and what to do about it.
// `detail` is the failure's own message (the working set's, what the
// desktop lacks), `settingsfolder`
// where the working set lives.
std::string monitoringoffwarning(MonitoringOffCause cause, const std::string& detail = {},
                                 const std::filesystem::path& settingsfolder = {});

}  // namespace wl
