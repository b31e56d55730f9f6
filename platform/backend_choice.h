#pragma once
// Which desktop backend the program runs on: the one the user asks for, or
// the one of the session it runs in.

#include <optional>
#include <string_view>

namespace wl {

enum class BackendKind { x11, wayland };

// "x11" or "wayland"; nothing for any other name.
std::optional<BackendKind> backendnamed(std::string_view name);

// The backend asked for; else Wayland where WAYLAND_DISPLAY names a
// compositor and the build has that backend; else X11.
BackendKind choosebackend(std::optional<BackendKind> asked, const char* waylanddisplay,
                          bool waylandbuilt);

// Qt's platform for the program's windows on that backend's desktop.
const char* qtplatformfor(BackendKind kind);

}  // namespace wl
