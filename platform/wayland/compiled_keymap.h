#pragma once
// A keymap as the compositor hands it out (XKB text), compiled with
// xkbcommon for the use of one thread: the symbols of a key, the character
// lookup for a key in a modifier state, and where a symbol sits for a
// synthetic key. Key codes are XKB's (the evdev code + 8, as X numbers keys).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/keysyms/keysym_translation.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace wl {

// The modifier state of a key as the capture record carries it (as an X
// core state): the modifier bits, and the layout from bit 13 on.
inline constexpr std::uint32_t packedkeystate(std::uint32_t modifiers, std::uint32_t layout) {
  return (modifiers & 0x1fff) | ((layout & 0x3) << 13);
}
inline constexpr std::uint32_t packedmodifiers(std::uint32_t state) {
  return state & 0x1fff;
}
inline constexpr std::uint32_t packedlayout(std::uint32_t state) {
  return (state >> 13) & 0x3;
}

// Where a key symbol can be typed: the key and the modifiers of its level.
struct KeyPlace {
  std::uint32_t keycode = 0;
  std::uint32_t modifiers = 0;
};

class CompiledKeymap {
 public:
  // Null when the text does not compile.
  static std::unique_ptr<CompiledKeymap> fromtext(const std::string& text);
  // A layout by its names ("de", "intl"), as xkeyboard-config has it.
  static std::unique_ptr<CompiledKeymap> fromnames(const char* layout, const char* variant = "");
  ~CompiledKeymap();
  CompiledKeymap(const CompiledKeymap&) = delete;
  CompiledKeymap& operator=(const CompiledKeymap&) = delete;

  // The symbol of `keycode` at shift level 0 of `layout`; 0 for none.
  std::uint32_t basekeysym(std::uint32_t keycode, std::uint32_t layout) const;
  // The symbols of `keycode` met in the packed state `state`.
  KeysymLookup lookup(std::uint32_t keycode, std::uint32_t state);
  // The key that types `keysym` in `layout`, the lowest level first.
  std::optional<KeyPlace> find(std::uint32_t keysym, std::uint32_t layout) const;
  // The key that types `character` in `layout`.
  std::optional<KeyPlace> findcharacter(char32_t character, std::uint32_t layout) const;
  // The key symbol that types `character`; 0 for none.
  static std::uint32_t characterkeysym(char32_t character);
  // The keymap as text again, as a compositor hands it out.
  std::string text() const;
  // The mask of a modifier by its XKB name ("Shift", "Control", "Mod1").
  std::uint32_t modifiermask(const char* name) const;
  // The modifiers that pressing `keycode` sets (0 for a key that is no
  // modifier).
  std::uint32_t keymodifiers(std::uint32_t keycode) const;
  // The modifiers that select the third shift level (AltGr).
  std::uint32_t thirdlevelmodifiers() const { return thirdlevel_; }

 private:
  CompiledKeymap(xkb_context* context, xkb_keymap* keymap);
  // What pressing `keycode` alone sets, from a state of its own.
  std::uint32_t modifiersset(std::uint32_t keycode) const;

  xkb_context* context_;
  xkb_keymap* keymap_;
  xkb_state* state_;  // for lookups: set anew for each
  std::uint32_t control_ = 0;
  std::uint32_t thirdlevel_ = 0;
  std::uint32_t firstkeycode_ = 0;
  std::vector<std::uint32_t> keymodifiers_;  // from firstkeycode_ on
};

}  // namespace wl
