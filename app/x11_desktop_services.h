#pragma once
// The program's desktop: X11 for keys, clipboard, windows and translation,
// Qt for the timers and the shell, and the steady clock.

#include <functional>
#include <memory>

#include "app/desktop_services.h"
#include "app/message_pump.h"
#include "platform/steady_clock.h"
#include "platform/x11/qt_services.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_keyboard.h"
#include "platform/x11/x11_paste_fetches.h"
#include "platform/x11/x11_windows.h"
#include "platform/x11/xkb_key_translator.h"

namespace wl {

class X11DesktopServices : public DesktopServices {
 public:
  // `timererror` receives what escapes a timer's tick, and the failures of
  // the window services.
  explicit X11DesktopServices(QtTimers::ErrorHandler timererror);

  Desktop desktop(OwnWindows& own) override;
  WindowSystem& windows() override { return windows_; }
  ProcessInfo& processes() override { return processes_; }
  KeyTranslator& translator() override { return translator_; }
  bool isdesktoporpanel(WindowHandle window) override;
  void flushwindowsystem() override;
  std::vector<WindowHandle> taskbarwindows() override;
  void setactionkeys(std::vector<std::uint8_t> vks) override;
  void actionkeyhandled(std::uint32_t keycode, std::uint32_t time) override;
  void flushkeyboard() override { keyboard_.flush(); }

 private:
  XConnection x_;
  X11Keyboard keyboard_;  // on a connection of its own
  X11Clipboard clipboard_;
  X11Windows windows_{x_};
  X11PasteFetches fetches_{clipboard_, x_};
  LinuxProcesses processes_;
  QtShell shell_;
  SteadyClock clock_;
  QtTimers timers_;
  XkbKeyTranslator translator_;
  std::unique_ptr<MessagePump> keymappump_;  // the keymap's connection has news
};

}  // namespace wl
