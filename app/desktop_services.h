#pragma once
// The desktop services the program runs on, as one object: the real X11
// desktop in the program, a recording fake in the window tests.

#include <cstdint>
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
  // The action keys (virtual-key numbers) while key capture runs, empty
  // when it stops: the keyboard holds the typing behind them.
  virtual void setactionkeys(std::vector<std::uint8_t> /*vks*/) {}
  // The engine is done with a key press the keyboard hook reported: its X key
  // code and server time as the hook record gives them.
  virtual void actionkeyhandled(std::uint32_t /*keycode*/, std::uint32_t /*time*/) {}
  // Waits until the keyboard has carried out what it was told (a frozen key
  // let go): before one of the program's menus takes the keyboard.
  virtual void flushkeyboard() {}
};

}  // namespace wl
