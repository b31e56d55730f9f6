#include "app/x11_desktop_services.h"

#include "platform/x11/x11_task_windows.h"

namespace wl {

X11DesktopServices::X11DesktopServices(QtTimers::ErrorHandler timererror) : timers_(timererror) {
  // A window that could not be activated goes to the exception log too.
  windows_.setfailurelog(std::move(timererror));
  // The keymap's connection is read when it has news, not at every key.
  if (translator_.connected()) {
    keymappump_ = std::make_unique<MessagePump>(translator_.connectionfd(),
                                                [this] { translator_.readevents(); });
  }
}

Desktop X11DesktopServices::desktop(OwnWindows& own) {
  return Desktop{keyboard_, clipboard_, windows_, processes_, shell_,
                 clock_,    timers_,    own,      fetches_};
}

void X11DesktopServices::flushwindowsystem() {
  flushguiconnection();
}

bool X11DesktopServices::isdesktoporpanel(WindowHandle window) {
  return windows_.isdesktoporpanel(window);
}

std::vector<WindowHandle> X11DesktopServices::taskbarwindows() {
  return wl::taskbarwindows(x_);
}

void X11DesktopServices::setactionkeys(std::vector<std::uint8_t> vks) {
  keyboard_.setactionkeys(std::move(vks));
}

void X11DesktopServices::actionkeyhandled(std::uint32_t keycode, std::uint32_t time) {
  keyboard_.actionkeyhandled(keycode, time);
}

}  // namespace wl
