#pragma once
// Which desktop backend the program runs on: the one the user asks for, or
// the one of the session it runs in.

#include <optional>
#include <string_view>

namespace wl {

// ibus: the program as an IBus engine, on the X11 or Wayland desktop of the
// session (desktopof) for its windows.
enum class BackendKind { x11, wayland, ibus };

// "x11", "wayland" or "ibus"; nothing for any other name.
std::optional<BackendKind> backendnamed(std::string_view name);

// What the program knows of its session and its build.
struct SessionFacts {
  const char* waylanddisplay = nullptr;  // WAYLAND_DISPLAY
  const char* currentdesktop = nullptr;  // XDG_CURRENT_DESKTOP ("ubuntu:GNOME")
  bool waylandbuilt = false;
  bool ibusbuilt = false;
};

// The backend asked for; else on GNOME's Wayland session, which lets no
// program see the keys, IBus where the build has it; else Wayland where
// WAYLAND_DISPLAY names a compositor and the build has that backend; else
// X11.
BackendKind choosebackend(std::optional<BackendKind> asked, const SessionFacts& session);

// The desktop the program's windows live on with that backend: X11 or
// Wayland.
BackendKind desktopof(BackendKind kind, const SessionFacts& session);

// Qt's platform for the program's windows on that desktop.
const char* qtplatformfor(BackendKind desktop);

}  // namespace wl
