#include "engine/key_text.h"

#include <algorithm>

#include "base/utf.h"

namespace wl {

void KeyText::appendcodepoint(char32_t codepoint) {
  char encoded[4];
  append(std::string_view(encoded, encodeutf8(codepoint, encoded)));
}

void KeyText::appendunit(char16_t unit) {
  appendcodepoint(issurrogate(unit) ? kReplacementCharacter : unit);
}

void KeyText::append(std::u16string_view text) {
  decodeutf16(
      text.size(), [text](std::size_t i) { return char32_t{text[i]}; },
      [this](char32_t codepoint) { appendcodepoint(codepoint); });
}
void KeyText::append(std::string_view utf8) {
  // Text that would not fit is cut at a character boundary.
  if (size_ + utf8.size() > bytes_.size()) return;
  std::copy(utf8.begin(), utf8.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(size_));
  size_ += utf8.size();
}

}  // namespace wl
