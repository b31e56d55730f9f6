#pragma once
// Key translation with xkbcommon: the keymap a key was typed with (which the
// compositor hands to the keyboard grab), its levels (Shift, AltGr) and dead
// keys, which combine with the next character as the desktop combines them.

#include <functional>
#include <memory>
#include <string>

#include "platform/key_translator.h"
#include "platform/keysyms/keysym_translation.h"
#include "platform/wayland/compiled_keymap.h"

namespace wl {

class XkbcommonKeyTranslator : public KeyTranslator {
 public:
  // `keymap` gives the keymap (XKB text) of the key being translated.
  using KeymapSource = std::function<std::shared_ptr<const std::string>()>;
  explicit XkbcommonKeyTranslator(KeymapSource keymap);
  // The key's state is packed as compiled_keymap.h says.
  Result translate(const KeyToTranslate& key) override;

 private:
  KeymapSource source_;
  std::shared_ptr<const std::string> compiledfrom_;
  std::unique_ptr<CompiledKeymap> keymap_;
  KeysymTranslation translation_;
};

}  // namespace wl
