#include "platform/wayland/wayland_keyboard.h"

namespace wl {

void WaylandKeyboard::endbatch() noexcept {
  try {
    session_.endbatch();
  } catch (...) {
    // Without memory for the batch its keys are lost; a hold ends by its limit.
  }
}

}  // namespace wl
