#pragma once
// X key symbols to the virtual-key numbers the engine speaks.

#include <cstdint>

namespace wl {

struct VirtualKey {
  std::uint32_t code = 0;  // 0: the key has no virtual-key number
  bool extended = false;   // the navigation block, right Ctrl and Alt, keypad / and Enter
};

// `keysym` is the key's symbol at shift level 0 of the current layout;
// `keycode` its X (evdev) key code, used for keys whose symbol depends on the
// layout but whose number depends on the position (the punctuation keys).
VirtualKey virtualkey(std::uint32_t keysym, std::uint32_t keycode);

}  // namespace wl
