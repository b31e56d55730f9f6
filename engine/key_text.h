#pragma once
// The text of one key event as the engine takes it: UTF-8 in a fixed buffer,
// so that handling a key allocates nothing.

#include <array>
#include <string_view>

namespace wl {

class KeyText {
 public:
  // Appends one UTF-16 code unit as UTF-8; a lone surrogate becomes U+FFFD.
  void appendunit(char16_t unit);
  // Appends UTF-16 text: pairs of surrogates become one character.
  void append(std::u16string_view text);
  void append(std::string_view utf8);
  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  void appendcodepoint(char32_t codepoint);
  // A key name has at most 100 code units, each at most 3 bytes of UTF-8.
  std::array<char, 320> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace wl
