#pragma once
// The desktop services the program runs on, as one object: the real X11
// desktop in the program, a recording fake in the window tests.

#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/key_translator.h"

namespace wl {

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;

  // The engine's bundle; `own` answers for the program's own windows.
  virtual Desktop desktop(OwnWindows& own) = 0;
  virtual WindowSystem& windows() = 0;
  virtual ProcessInfo& processes() = 0;
  virtual KeyTranslator& translator() = 0;
  // The desktop and the panels never become the window the user types in.
  virtual bool isdesktoporpanel(WindowHandle window) = 0;
  // Sends the requests the program's windows have queued (a menu's closing
  // and its keyboard grab's end) before anything is typed elsewhere.
  virtual void flushwindowsystem() {}
  // The windows a task bar shows (the item editor's Active Programs).
  virtual std::vector<WindowHandle> taskbarwindows() = 0;
};

}  // namespace wl
