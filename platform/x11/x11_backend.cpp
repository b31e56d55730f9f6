#include "platform/x11/x11_backend.h"

#include "hooks/keyboard_hook.h"
#include "hooks/mouse_hook.h"
#include "platform/x11/display_loss.h"
#include "platform/x11/x11_task_windows.h"

namespace wl {

X11Backend::X11Backend(const BackendSetup& setup)
    : timers_(setup.errors),
      keycapture_(setup.libraries / kKeyboardHookFile),
      mousehook_(setup.libraries) {
  // A window that could not be activated goes to the exception log too.
  windows_.setfailurelog(setup.errors);
  // The keymap's connection is read when it has news, not at every key.
  if (translator_.connected()) {
    keymappump_ = std::make_unique<MessagePump>(translator_.connectionfd(),
                                                [this] { translator_.readevents(); });
  }
}

bool X11Backend::bindkeyboardhook(const BackendSetup& setup, std::string& why) {
  return keycapture_.bindsession(setup.loaderreport, why);
}

Desktop X11Backend::desktop(OwnWindows& own) {
  return Desktop{keyboard_, clipboard_, windows_, processes_, shell_,
                 clock_,    timers_,    own,      fetches_};
}

void X11Backend::flushwindowsystem() {
  flushguiconnection();
}

bool X11Backend::isdesktoporpanel(WindowHandle window) {
  return windows_.isdesktoporpanel(window);
}

std::vector<WindowHandle> X11Backend::taskbarwindows() {
  return wl::taskbarwindows(x_);
}

void X11Backend::endondisplayloss(std::function<bool()> savesettings) {
  wl::endondisplayloss(std::move(savesettings));
}

}  // namespace wl
