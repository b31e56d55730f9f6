#pragma once
// Top-level windows through the window manager's EWMH properties, and the
// processes behind them through /proc.

#include <functional>
#include <string>

#include "platform/process.h"
#include "platform/windows.h"
#include "platform/x11/x_connection.h"

namespace wl {

class X11Windows : public WindowSystem {
 public:
  // Follows changes of the active window on `connection`, whose events only
  // this object reads.
  explicit X11Windows(XConnection& connection);

  // _NET_ACTIVE_WINDOW of the root window; kNoWindow between windows. Kept
  // from the window manager's change notices: no round trip per key.
  WindowHandle foregroundwindow() override;
  // _NET_WM_PID of the window; without it, the process of the local X
  // client that made the window.
  std::optional<ProcessId> windowprocess(WindowHandle window) override;
  // WM_CLASS of the window.
  std::vector<std::string> windowclass(WindowHandle window) override;
  // The _NET_ACTIVE_WINDOW request with source indication 2 (a pager), which
  // window managers grant without focus-stealing checks.
  bool setforegroundwindow(WindowHandle window) override;

  // The desktop and the panels (_NET_WM_WINDOW_TYPE desktop or dock).
  bool isdesktoporpanel(WindowHandle window);

  // Where requests that could not be sent are reported (the exception log).
  void setfailurelog(std::function<void(const std::string&)> log) { failurelog_ = std::move(log); }

 private:
  // What is known of the active window; forgotten when another becomes active.
  struct Known {
    bool valid = false;
    WindowHandle window = kNoWindow;
    std::optional<std::optional<ProcessId>> process;
    std::optional<bool> desktoporpanel;
    std::optional<std::vector<std::string>> classnames;
  };
  void followactivewindow();

  XConnection& x_;
  unsigned long activeatom_ = 0;
  Known active_;
  std::function<void(const std::string&)> failurelog_;
};

}  // namespace wl
