#pragma once
// Key symbols (as X numbers them, and xkbcommon with it) to the virtual-key
// numbers the engine speaks.

#include <cstdint>

#include "base/key_table.h"

namespace wl {

// `keysym` is the key's symbol at shift level 0 of the current layout;
// `keycode` its X (evdev) key code, used for keys whose symbol depends on the
// layout but whose number depends on the position (the digits and the
// punctuation keys, and the letters of a layout without Latin letters).
VirtualKey virtualkey(std::uint32_t keysym, std::uint32_t keycode);

}  // namespace wl
