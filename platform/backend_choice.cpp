/*
 * Derives the backend, the desktop for its windows and Qt's platform name from the user's choice,
 * the session's environment and the build. The functions keep no state; each result can feed the
 * next.
 */
#include "platform/backend_choice.h"

#include <algorithm>

namespace wl {
namespace {

bool waylandsession(const SessionFacts& session) {
  return session.waylanddisplay != nullptr && *session.waylanddisplay != '\0';
}

// XDG_CURRENT_DESKTOP is a colon-separated list of names.
bool gnomesession(const SessionFacts& session) {
  if (session.currentdesktop == nullptr) return false;
  const std::string_view names = session.currentdesktop;
  std::size_t start = 0;
  while (start <= names.size()) {
    // For "ubuntu:GNOME" the first pass compares "ubuntu" and sets start to 7; the second finds no
    // colon, ends at 12 and matches "GNOME".
    const std::size_t end = std::min(names.find(':', start), names.size());
    if (names.substr(start, end - start) == "GNOME") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::optional<BackendKind> backendnamed(std::string_view name) {
  if (name == "x11") return BackendKind::x11;
  if (name == "wayland") return BackendKind::wayland;
  if (name == "ibus") return BackendKind::ibus;
  return std::nullopt;
}

BackendKind choosebackend(std::optional<BackendKind> asked, const SessionFacts& session) {
  // An explicit choice wins even over what the build lacks.
  if (asked) return *asked;
  if (!waylandsession(session)) return BackendKind::x11;
  if (gnomesession(session) && session.ibusbuilt) return BackendKind::ibus;
  return session.waylandbuilt ? BackendKind::wayland : BackendKind::x11;
}

BackendKind desktopof(BackendKind kind, const SessionFacts& session) {
  if (kind != BackendKind::ibus) return kind;
  // IBus in a Wayland session without the Wayland backend built gives x11, hence "xcb".
  return waylandsession(session) && session.waylandbuilt ? BackendKind::wayland : BackendKind::x11;
}

const char* qtplatformfor(BackendKind desktop) {
  return desktop == BackendKind::wayland ? "wayland" : "xcb";
}

}  // namespace wl
