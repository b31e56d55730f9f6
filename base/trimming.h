#pragma once
// Cutting characters from both ends of a text. Each of the program's
// trimming rules is one named function over this.

#include <string_view>

namespace wl {

// `text` without the characters at either end for which `cut(unsigned char)` holds.
template <typename Cut>
std::string_view trimends(std::string_view text, Cut cut) {
  while (!text.empty() && cut(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && cut(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Set-file records: every character below 32 goes; spaces stay.
inline std::string_view withoutcontrolends(std::string_view text) {
  return trimends(text, [](unsigned char c) { return c < 32; });
}

// Settings files and scripts: every character up to and including the space goes.
inline std::string_view trimcontrols(std::string_view text) {
  return trimends(text, [](unsigned char c) { return c <= ' '; });
}

}  // namespace wl
