#include "platform/keysyms/keysym_unicode.h"

#include <algorithm>
#include <iterator>

namespace wl {
namespace {

struct Pair {
  std::uint32_t keysym;
  std::uint32_t character;
};

// Generated at build time from the notes in X11/keysymdef.h.
constexpr Pair kTable[] = {
#include "keysym_unicode_table.inc"
};

constexpr std::uint32_t kUnicodeKeysym = 0x01000000;

}  // namespace

char32_t keysymcharacter(std::uint32_t keysym) {
  if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff)) return keysym;
  if ((keysym & 0xff000000) == kUnicodeKeysym) return keysym & 0x00ffffff;
  const auto found =
      std::lower_bound(std::begin(kTable), std::end(kTable), keysym,
                       [](const Pair& pair, std::uint32_t key) { return pair.keysym < key; });
  if (found != std::end(kTable) && found->keysym == keysym) return found->character;
  return 0;
}

std::uint32_t characterkeysym(char32_t character) {
  if ((character >= 0x20 && character <= 0x7e) || (character >= 0xa0 && character <= 0xff)) {
    return character;
  }
  return kUnicodeKeysym | static_cast<std::uint32_t>(character);
}

}  // namespace wl
