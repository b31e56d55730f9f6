#pragma once
// A key's character from the key symbols its keymap gives it: the level the
// modifiers choose, Ctrl's control codes, the third level (AltGr), and dead
// keys, which combine with the next character as the desktop combines them.
// Each backend looks the symbols up in its own keymap and hands them here.

#include <cstdint>

#include "platform/key_translator.h"

namespace wl {

struct KeysymLookup {
  std::uint32_t basekeysym = 0;  // at shift level 0: it names the key
  std::uint32_t keysym = 0;      // with the key's modifier state; 0 for none
  bool control = false;          // Ctrl is held and the level does not use it up
  bool thirdlevel = false;       // the level comes through the third-level modifiers
};

class KeysymTranslation {
 public:
  // Presses move the dead-key state on; releases only look.
  KeyTranslator::Result translate(const KeysymLookup& key, bool down);

 private:
  char32_t pendingmark_ = 0;     // combining mark of a dead key waiting
  char32_t pendingspacing_ = 0;  // its spacing form
};

}  // namespace wl
