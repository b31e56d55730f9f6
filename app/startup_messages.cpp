/*
 * Composes the text that tells the user why keyboard monitoring is off. monitoringoffwarning()
 * puts the fixed heading first, then an empty line, then the paragraph that cause() picks for the
 * given value. The failure's own message enters the text for WorkingSet and Desktop, and the
 * settings folder for WorkingSet alone; the two hook causes use neither.
 */
#include "app/startup_messages.h"

namespace wl {

namespace {

// Closes a message with a full stop so that the fixed text after it starts a new sentence: "disk
// full" becomes "disk full.", while "Disk full." stays as it is. Empty text stays empty, and the
// check for it must come first because back() on an empty string is undefined.
std::string sentence(std::string text) {
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

std::string cause(MonitoringOffCause cause, const std::string& detail,
                  const std::filesystem::path& settingsfolder) {
  switch (cause) {
    case MonitoringOffCause::KeyboardHook:
      return "Cause: the keyboard hook (wlk.dat in Wordloom's program folder) could not be "
             "started. Wordloom watches typing through the X server, so it needs an X11 desktop "
             "session. Once that is fixed, switch monitoring on with \"Enable\" at the top of the "
             "main window; if wlk.dat is missing or damaged, install Wordloom again.";
    case MonitoringOffCause::MouseHook:
      return "Cause: the mouse hook (wlm.dat in Wordloom's program folder) could not be started. "
             "Without it Wordloom cannot notice a click that moves the text cursor, and an "
             "expansion could erase the wrong characters, so monitoring was left off. If wlm.dat "
             "is missing or damaged, install Wordloom again; then start Wordloom again.";
    case MonitoringOffCause::WorkingSet:
      return "Cause: your actions could not be loaded from the working set in the folder \"" +
             settingsfolder.string() + "\". " + sentence(detail) +
             " Without them there are no triggers to watch for, so monitoring was left off. "
             "Check that this folder can be written and that default_set.wls is in Wordloom's "
             "program folder, then start Wordloom again.";
    case MonitoringOffCause::Desktop:
      return "Cause: this desktop session does not let Wordloom watch what you type: " +
             sentence(detail) +
             " The main window, the tray and the menus work as usual. On a Wayland desktop "
             "Wordloom needs a compositor that offers input methods (sway, Hyprland, river, "
             "labwc, Wayfire) and no other input method running; close the other one, or start "
             "Wordloom in an X11 session, then start Wordloom again.";
  }
  // The four enumerators have returned above, so this serves a value outside them; the warning
  // then ends after the heading and the empty line.
  return {};
}

}  // namespace

std::string monitoringoffwarning(MonitoringOffCause why, const std::string& detail,
                                 const std::filesystem::path& settingsfolder) {
  return std::string(kMonitoringOffHeading) + "\n\n" + cause(why, detail, settingsfolder);
}

}  // namespace wl
