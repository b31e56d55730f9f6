#include "platform/wayland/wayland_backend.h"

namespace wl {

Desktop WaylandBackend::desktop(OwnWindows& own) {
  return Desktop{keyboard_, clipboard_, windows_, processes_, shell_,
                 clock_,    timers_,    own,      fetches_};
}

}  // namespace wl
