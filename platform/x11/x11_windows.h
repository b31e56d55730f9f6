#pragma once
// Top-level windows through the window manager's EWMH properties, and the
// processes behind them through /proc.

#include "platform/process.h"
#include "platform/windows.h"
#include "platform/x11/x_connection.h"

namespace wl {

class X11Windows : public WindowSystem {
 public:
  explicit X11Windows(XConnection& connection) : x_(connection) {}

  // _NET_ACTIVE_WINDOW of the root window; kNoWindow between windows.
  WindowHandle foregroundwindow() override;
  // _NET_WM_PID of the window.
  std::optional<ProcessId> windowprocess(WindowHandle window) override;
  // The _NET_ACTIVE_WINDOW request with source indication 2 (a pager), which
  // window managers grant without focus-stealing checks.
  bool setforegroundwindow(WindowHandle window) override;

  // The desktop and the panels (_NET_WM_WINDOW_TYPE desktop or dock).
  bool isdesktoporpanel(WindowHandle window);

 private:
  XConnection& x_;
};

class LinuxProcesses : public ProcessInfo {
 public:
  // The target of /proc/PID/exe.
  std::string executablepath(ProcessId process) override;
  std::string ownexecutablepath() override;
};

}  // namespace wl
