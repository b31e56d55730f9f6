#include "engine/key_text.h"

#include <algorithm>

namespace wl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool ishighsurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool islowsurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

void KeyText::appendcodepoint(char32_t codepoint) {
  char encoded[4];
  std::size_t length = 0;
  if (codepoint < 0x80) {
    encoded[length++] = static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    encoded[length++] = static_cast<char>(0xC0 | (codepoint >> 6));
    encoded[length++] = static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    encoded[length++] = static_cast<char>(0xE0 | (codepoint >> 12));
    encoded[length++] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    encoded[length++] = static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    encoded[length++] = static_cast<char>(0xF0 | (codepoint >> 18));
    encoded[length++] = static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    encoded[length++] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    encoded[length++] = static_cast<char>(0x80 | (codepoint & 0x3F));
  }
  append(std::string_view(encoded, length));
}

void KeyText::appendunit(char16_t unit) {
  const bool surrogate = ishighsurrogate(unit) || islowsurrogate(unit);
  appendcodepoint(surrogate ? kReplacement : unit);
}

void KeyText::append(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ishighsurrogate(text[i]) && i + 1 < text.size() && islowsurrogate(text[i + 1])) {
      appendcodepoint(0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      appendunit(text[i]);
    }
  }
}

void KeyText::append(std::string_view utf8) {
  // Text that would not fit is cut at a character boundary.
  if (size_ + utf8.size() > bytes_.size()) return;
  std::copy(utf8.begin(), utf8.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(size_));
  size_ += utf8.size();
}

}  // namespace wl
