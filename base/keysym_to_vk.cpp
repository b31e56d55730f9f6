#include "base/keysym_to_vk.h"

#include <array>
#include <string_view>

#include "base/virtual_keys.h"

namespace wl {
namespace {

// Punctuation keys are numbered by their place on the keyboard (evdev codes).
struct PlacedKey {
  std::uint32_t keycode;
  std::uint8_t code;
};
constexpr std::array kPlacedKeys = {
    PlacedKey{47, vk::kSemicolon}, PlacedKey{21, vk::kEquals},
    PlacedKey{59, vk::kComma},     PlacedKey{20, vk::kMinus},
    PlacedKey{60, vk::kPeriod},    PlacedKey{61, vk::kSlash},
    PlacedKey{49, vk::kBacktick},  PlacedKey{34, vk::kOpenBracket},
    PlacedKey{51, vk::kBackslash}, PlacedKey{35, vk::kCloseBracket},
    PlacedKey{48, vk::kQuote},     PlacedKey{94, vk::kAngleBrackets},
};

// The digit row by place, whatever its keys type at level 0 (AZERTY: "&"),
// and the letter keys by place, for layouts whose level 0 is not a Latin
// letter. A key's virtual key is its character in capitals.
struct PlacedRow {
  std::uint32_t firstkeycode;
  std::string_view characters;
};
constexpr PlacedRow kPlacedRows[] = {
    {10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

std::uint32_t keybyplace(std::uint32_t keycode) {
  for (const PlacedKey& key : kPlacedKeys) {
    if (key.keycode == keycode) return key.code;
  }
  for (const PlacedRow& row : kPlacedRows) {
    if (keycode >= row.firstkeycode && keycode - row.firstkeycode < row.characters.size()) {
      return static_cast<std::uint32_t>(row.characters[keycode - row.firstkeycode]);
    }
  }
  return 0;
}

}  // namespace

VirtualKey virtualkey(std::uint32_t keysym, std::uint32_t keycode) {
  if (const VirtualKey key = virtualkeyofkeysym(keysym); key.code != 0) return key;
  return {keybyplace(keycode), false};
}

}  // namespace wl
