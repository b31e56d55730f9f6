#include "platform/ibus/ibus_keyboard.h"

namespace wl {

void IbusKeyboard::releasetyping() noexcept {
  try {
    session_.releasetyping();
  } catch (...) {
    // Without memory for the call the hold ends by its own limit.
  }
}

}  // namespace wl
