#pragma once
// What the Wayland backend answers where the compositor offers no window
// list (zwlr_foreign_toplevel_manager_v1): it says so plainly rather than
// pretend.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace wl {

// No window is known: the engine never sees the window change.
class UnknownWindows : public WindowSystem {
 public:
  WindowHandle foregroundwindow() override { return kNoWindow; }
  std::optional<ProcessId> windowprocess(WindowHandle) override { return std::nullopt; }
  std::vector<std::string> windowclass(WindowHandle) override { return {}; }
  bool setforegroundwindow(WindowHandle) override { return false; }
};

}  // namespace wl
