#pragma once
// The desktop on Wayland, for wlroots compositors: the program as the seat's
// input method takes the keys and sends them on (InputMethodSession); Qt
// for the timers and shell; the steady clock; the per-user key and XDG
// autostart files; the clipboard through data-control; the window list from
// the compositor's foreign-toplevel list where it offers one.

#include <string>

#include "platform/desktop_backend.h"
#include "platform/linux/linux_processes.h"
#include "platform/qt/qt_services.h"
#include "platform/selection/observed_paste_fetches.h"
#include "platform/sodium/sodium_data_protection.h"
#include "platform/steady_clock.h"
#include "platform/typing/input_method_key_capture.h"
#include "platform/typing/text_field_watch.h"
#include "platform/wayland/data_control_clipboard.h"
#include "platform/wayland/focus_hand_over.h"
#include "platform/wayland/input_method_session.h"
#include "platform/wayland/stand_ins.h"
#include "platform/wayland/toplevel_windows.h"
#include "platform/wayland/wayland_keyboard.h"
#include "platform/wayland/xkbcommon_key_translator.h"
#include "platform/xdg/xdg_autostart.h"

namespace wl {

class WaylandBackend : public DesktopBackend {
 public:
  explicit WaylandBackend(const BackendSetup& setup) : timers_(setup.errors) {}

  bool connected() const { return session_.connected(); }
  // Becomes the seat's input method and follows the compositor's windows;
  // what kept it from the first is told by typingunwatched() and when key
  // capture is loaded.
  void open();
  // Follows the compositor's windows alone, where another backend watches
  // typing; false where the compositor has no window list.
  bool openwindows();
  std::string typingunwatched() const override { return session_.failure(); }
  bool seespointer() const override { return false; }

  Desktop desktop(OwnWindows& own) override;
  WindowSystem& windows() override { return windows_; }
  ProcessInfo& processes() override { return processes_; }
  KeyTranslator& translator() override { return translator_; }
  KeyCapture& keycapture() override { return keycapture_; }
  MouseCapture& mousecapture() override { return pointer_; }
  DataProtection& protection() override { return protection_; }
  Autostart& autostart() override { return autostart_; }
  bool isdesktoporpanel(WindowHandle /*window*/) override { return false; }
  std::vector<WindowHandle> taskbarwindows() override { return toplevels_.taskbarwindows(); }

 private:
  InputMethodSession session_;  // first made, last gone: the others use it
  InputMethodKeyCapture keycapture_{session_};
  XkbcommonKeyTranslator translator_{[this] { return keycapture_.current().keymap; }};
  WaylandKeyboard keyboard_{session_};
  DataControlClipboard clipboard_;
  // The compositor does not tell who fetched: every fetch of the paste text
  // counts as the target's.
  ObservedPasteFetches fetches_{clipboard_, [](std::uint64_t, WindowHandle) { return true; }};
  ToplevelWindows toplevels_;
  UnknownWindows unknown_;
  // The toplevels once they are followed; a window the program focuses
  // tells the session that the focused field is about to change.
  FocusHandOver windows_{unknown_, session_};
  TextFieldWatch pointer_{session_};
  LinuxProcesses processes_;
  QtShell shell_;
  SteadyClock clock_;
  QtTimers timers_;
  SodiumDataProtection protection_{SodiumDataProtection::defaultkeyfile()};
  XdgAutostart autostart_{xdgautostartfolder()};
};

}  // namespace wl
