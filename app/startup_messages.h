#pragma once
// Start-up failures the user is told of (the exception log, standard error).

namespace wl {

inline constexpr const char* kKeyHookNotStarted =
    "The keyboard hook could not be started: typed words are not watched until monitoring is "
    "switched on again.";

}  // namespace wl
