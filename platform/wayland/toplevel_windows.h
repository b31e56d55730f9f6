#pragma once
// The window list of a wlroots compositor through its foreign-toplevel
// manager (zwlr_foreign_toplevel_manager_v1), on a connection and thread of
// its own that keep the list up to date. A window is named by its app id;
// the protocol tells no process, so windowprocess() never knows one.

#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/toplevel_list.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_worker.h"
#include "platform/windows.h"

struct wl_seat;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

namespace wl {

class ToplevelWindows : public WindowSystem {
 public:
  ToplevelWindows();
  ~ToplevelWindows() override;
  ToplevelWindows(const ToplevelWindows&) = delete;
  ToplevelWindows& operator=(const ToplevelWindows&) = delete;

  // Learns the toplevels there are and starts following them; false when
  // the compositor offers no foreign-toplevel manager or no seat.
  bool open();

  WindowHandle foregroundwindow() override { return list_.foreground(); }
  std::optional<ProcessId> windowprocess(WindowHandle /*window*/) override { return std::nullopt; }
  // The app id twice, as instance and class name; empty when it has none.
  std::vector<std::string> windowclass(WindowHandle window) override;
  std::string windowappid(WindowHandle window) override;
  // Asks the compositor to activate the toplevel for the seat.
  bool setforegroundwindow(WindowHandle window) override;

  // The toplevels a task bar shows: none that is a dialog of another.
  std::vector<WindowHandle> taskbarwindows() const { return list_.taskbar(); }

 private:
  struct Handle;
  static void announce(void* data, zwlr_foreign_toplevel_manager_v1* manager,
                       zwlr_foreign_toplevel_handle_v1* proxy);
  static void finished(void* data, zwlr_foreign_toplevel_manager_v1* manager);
  void close(Handle& handle);
  void destroyproxies();

  WaylandConnection connection_;
  WaylandWorker worker_{connection_};
  zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
  wl_seat* seat_ = nullptr;
  // On the worker thread (or before it starts): the toplevels' proxies.
  std::vector<std::unique_ptr<Handle>> handles_;
  // Toplevels are numbered from far above the numbers Qt gives its own
  // windows (small numbers and addresses), which reach setforegroundwindow
  // too and must name no toplevel.
  WindowHandle nexthandle_ = WindowHandle{1} << 48;
  ToplevelList list_;
};

}  // namespace wl
