#pragma once
// The session ends without the session manager's notice and the X server
// goes away: the program writes settings.ini and ends with a clear line on
// standard error, instead of being ended inside Xlib or Qt.
//
// The settings are written on the GUI thread only. A helper thread that
// notices the loss first wakes the GUI thread and waits; the process then
// ends at once, without joining threads that are stuck in Xlib.

#include <functional>

namespace wl {

inline constexpr const char* kDisplayLostText =
    "wordloom: the X display has gone away (the session ended without notice); "
    "settings.ini written, Wordloom ends.";
inline constexpr int kDisplayLostStatus = 1;

// Call on the GUI thread once the QApplication exists; `savesettings` writes
// settings.ini and tells whether it could.
void endondisplayloss(std::function<bool()> savesettings);

}  // namespace wl
