#pragma once
// Top-level windows of the desktop and the processes behind them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

// A top-level window; on X11 the window id.
using WindowHandle = std::int64_t;
inline constexpr WindowHandle kNoWindow = -1;

using ProcessId = std::int64_t;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The window the user works in (the active window), or kNoWindow.
  virtual WindowHandle foregroundwindow() = 0;

  // The process that owns `window`, or nothing when it cannot be told.
  virtual std::optional<ProcessId> windowprocess(WindowHandle window) = 0;

  // The window's class names (on X11 WM_CLASS: its instance name, then its
  // class name); empty when it has none or is gone.
  virtual std::vector<std::string> windowclass(WindowHandle window) = 0;

  // The application id the desktop gives the window (on Wayland the
  // toplevel's app id, which names its desktop entry); empty where windows
  // carry none (X11) or it is not known.
  virtual std::string windowappid(WindowHandle /*window*/) { return {}; }

  // Asks the desktop to make `window` the foreground window, with the
  // keyboard focus. False when the request could not be made (kNoWindow, a
  // window that is gone).
  virtual bool setforegroundwindow(WindowHandle window) = 0;
};

}  // namespace wl
