#pragma once
// The desktop on Wayland, for wlroots compositors: the program as the seat's
// input method takes the keys and sends them on (InputMethodSession); Qt
// for the timers and shell; the steady clock; the per-user key and XDG
// autostart files; the window list from the compositor's foreign-toplevel
// list where it offers one. The clipboard is a stand-in for now.

#include <string>

#include "platform/desktop_backend.h"
#include "platform/linux/linux_processes.h"
#include "platform/qt/qt_services.h"
#include "platform/sodium/sodium_data_protection.h"
#include "platform/steady_clock.h"
#include "platform/wayland/input_method_session.h"
#include "platform/wayland/stand_ins.h"
#include "platform/wayland/toplevel_windows.h"
#include "platform/wayland/wayland_key_capture.h"
#include "platform/wayland/wayland_keyboard.h"
#include "platform/wayland/xkbcommon_key_translator.h"
#include "platform/xdg/xdg_autostart.h"

namespace wl {

class WaylandBackend : public DesktopBackend {
 public:
  explicit WaylandBackend(const BackendSetup& setup) : timers_(setup.errors) {}

  // Becomes the seat's input method; false with the reason in `why`.
  bool open(std::string& why);

  Desktop desktop(OwnWindows& own) override;
  WindowSystem& windows() override { return *windows_; }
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
  WaylandKeyCapture keycapture_{session_};
  XkbcommonKeyTranslator translator_{[this] { return keycapture_.currentkeymap(); }};
  WaylandKeyboard keyboard_{session_};
  UnreachableClipboard clipboard_;
  NoPasteFetches fetches_;
  ToplevelWindows toplevels_;
  UnknownWindows unknown_;
  WindowSystem* windows_ = &unknown_;  // the toplevels once they are followed
  NoPointer pointer_;
  LinuxProcesses processes_;
  QtShell shell_;
  SteadyClock clock_;
  QtTimers timers_;
  SodiumDataProtection protection_{SodiumDataProtection::defaultkeyfile()};
  XdgAutostart autostart_{xdgautostartfolder()};
};

}  // namespace wl
