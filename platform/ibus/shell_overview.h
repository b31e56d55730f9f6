#pragma once
// Whether GNOME Shell shows its overview: then the keys go to the shell's
// own search field, which the program leaves alone. The shell tells this
// on the session bus (org.gnome.Shell's OverviewActive); where no shell
// runs, the overview is never shown.

#include <atomic>

typedef struct _GDBusProxy GDBusProxy;

namespace wl {

class ShellOverview {
 public:
  ShellOverview() = default;
  ~ShellOverview();
  ShellOverview(const ShellOverview&) = delete;
  ShellOverview& operator=(const ShellOverview&) = delete;

  // Starts following the shell; on the thread whose GLib context delivers
  // its changes.
  void follow();
  bool shown() const { return shown_.load(); }

 private:
  static void changed(GDBusProxy* proxy, void* changes, void* invalidated, void* self);
  void read();

  GDBusProxy* proxy_ = nullptr;
  std::atomic<bool> shown_ = false;
};

}  // namespace wl
