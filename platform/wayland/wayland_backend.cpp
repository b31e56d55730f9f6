#include "platform/wayland/wayland_backend.h"

namespace wl {

void WaylandBackend::open() {
  std::string why;
  session_.open(why);
  openwindows();
}

// Without the toplevels no window is known: the program restrictions find
// no program.
bool WaylandBackend::openwindows() {
  if (!toplevels_.open()) return false;
  windows_.follow(toplevels_);
  return true;
}

Desktop WaylandBackend::desktop(OwnWindows& own) {
  return Desktop{keyboard_, clipboard_, windows_, processes_, shell_,
                 clock_,    timers_,    own,      fetches_};
}

}  // namespace wl
