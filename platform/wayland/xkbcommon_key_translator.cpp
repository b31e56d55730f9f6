#include "platform/wayland/xkbcommon_key_translator.h"

namespace wl {

XkbcommonKeyTranslator::XkbcommonKeyTranslator(KeymapSource keymap) : source_(std::move(keymap)) {}

// A keymap is compiled once, when the first key typed with it comes.
KeyTranslator::Result XkbcommonKeyTranslator::translate(const KeyToTranslate& key) {
  const std::shared_ptr<const std::string> text = source_();
  if (!text) return {};
  if (text != compiledfrom_) {
    if (!compiledfrom_ || *text != *compiledfrom_) keymap_ = CompiledKeymap::fromtext(*text);
    compiledfrom_ = text;
  }
  if (!keymap_) return {};
  return translation_.translate(keymap_->lookup(key.keycode, key.state), key.down);
}

}  // namespace wl
