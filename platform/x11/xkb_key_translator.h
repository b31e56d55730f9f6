#pragma once
// Key translation with the X keyboard extension: the user's current layout,
// its levels (Shift, AltGr) and dead keys, which combine with the next
// character as the desktop combines them.

#include "platform/key_translator.h"
#include "platform/keysyms/keysym_translation.h"

struct _XDisplay;

namespace wl {

class XkbKeyTranslator : public KeyTranslator {
 public:
  XkbKeyTranslator();  // its own connection to the display of $DISPLAY
  ~XkbKeyTranslator() override;
  XkbKeyTranslator(const XkbKeyTranslator&) = delete;
  XkbKeyTranslator& operator=(const XkbKeyTranslator&) = delete;

  bool connected() const { return display_ != nullptr; }
  // The connection, readable when the keymap has changed: readevents then
  // follows the change. Translating asks the server nothing.
  int connectionfd() const;
  void readevents();
  Result translate(const KeyToTranslate& key) override;

 private:
  void followkeymapchanges();
  void findthirdlevelmodifiers();

  _XDisplay* display_ = nullptr;
  unsigned thirdlevelmodifiers_ = 0;  // the modifiers that select the third shift level
  bool keymapchanged_ = true;
  KeysymTranslation translation_;
};

}  // namespace wl
