#include "platform/wayland/wayland_backend.h"

namespace wl {

bool WaylandBackend::open(std::string& why) {
  if (!session_.open(why)) return false;
  // Without the toplevels no window is known: the program restrictions
  // find no program.
  if (toplevels_.open()) windows_ = &toplevels_;
  return true;
}

Desktop WaylandBackend::desktop(OwnWindows& own) {
  return Desktop{keyboard_, clipboard_, *windows_, processes_, shell_,
                 clock_,    timers_,    own,       fetches_};
}

}  // namespace wl
