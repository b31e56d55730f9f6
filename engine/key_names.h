#pragma once
// English key names, as the key capture hands them to the engine.

#include <cstdint>
#include <string>

namespace wl {

// The name of the key with virtual-key number `vk`: "Backspace", "Shift",
// "Right Shift", "Ctrl", "Right Ctrl", "Alt", "Right Alt", "Enter", "Tab",
// "Right", "F5", "Num 7", ... For a key without such a name, the character
// it gives without modifiers, in capitals ("A", ";"); empty when neither.
std::u16string keyname(std::uint32_t vk, bool extended, char16_t basecharacter);

}  // namespace wl
