#pragma once
// The keys of a US keyboard as the key capture reports them: virtual-key
// number, English key name, the character typed, and whether it needs Shift.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

struct KeyDef {
  std::uint8_t vk = 0;
  std::u16string name;     // the key's name
  char16_t character = 0;  // what the key types (without Ctrl); 0 for none
  bool extended = false;
  bool shifted = false;  // the character needs Shift
  bool operator==(const KeyDef&) const = default;
};

// "shift", "rshift", "ctrl", "rctrl", "alt", "altgr", "enter", "tab", "space",
// "backspace", "escape", "delete", the arrows, "home", "end", "capslock",
// "f1" to "f12"; letter case ignored.
std::optional<KeyDef> namedkey(std::string_view name);
bool ismodifier(const KeyDef& key);

// The key that types `character`. Characters a US keyboard lacks come from a
// key without a virtual-key number (0), as a layout of another language would
// type them; characters beyond one UTF-16 unit are not typed by a single key.
std::optional<KeyDef> characterkey(char32_t character);

}  // namespace wl
