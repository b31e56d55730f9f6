#include "platform/backend_choice.h"

namespace wl {

std::optional<BackendKind> backendnamed(std::string_view name) {
  if (name == "x11") return BackendKind::x11;
  if (name == "wayland") return BackendKind::wayland;
  return std::nullopt;
}

BackendKind choosebackend(std::optional<BackendKind> asked, const char* waylanddisplay,
                          bool waylandbuilt) {
  if (asked) return *asked;
  const bool wayland = waylanddisplay != nullptr && *waylanddisplay != '\0';
  return wayland && waylandbuilt ? BackendKind::wayland : BackendKind::x11;
}

const char* qtplatformfor(BackendKind kind) {
  return kind == BackendKind::wayland ? "wayland" : "xcb";
}

}  // namespace wl
