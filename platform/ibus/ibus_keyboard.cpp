#include "platform/ibus/ibus_keyboard.h"

#include <glib.h>

namespace wl {

bool IbusKeyboard::cancommittext() {
  constexpr auto kFocusReturn = std::chrono::milliseconds(300);
  return session_.fields().waitforfocus(kFocusReturn);
}

// A text without a trigger to erase comes after a key that moved the focus
// (a Login's Tab): it waits until the next field has the focus, or has
// been kept from IBus.
void IbusKeyboard::committext(std::size_t erase, std::string_view text) {
  if (erase == 0 && typist_ != nullptr) {
    session_.awaitfield();
    if (!session_.fieldfocused()) {
      const gchar* end = text.data() + text.size();
      for (const gchar* at = text.data(); at < end; at = g_utf8_next_char(at)) {
        typist_->typecharacter(g_utf8_get_char_validated(at, end - at));
      }
      return;
    }
  }
  session_.committext(erase, text);
}

}  // namespace wl
