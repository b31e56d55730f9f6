/*
 * Compares text and converts booleans and integers without regard to the locale; text that does
 * not convert gives nothing, not a default.
 */
#include "settings/text_rules.h"

#include <algorithm>
#include <charconv>

namespace wl {

bool equalnocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return asciilower(x) == asciilower(y);
         });
}

bool lessnocase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Where char is signed, bytes from 0x80 up would otherwise sort before ASCII.
    return static_cast<unsigned char>(asciilower(x)) < static_cast<unsigned char>(asciilower(y));
  });
}

std::optional<bool> parseboolean(std::string_view text) {
  if (equalnocase(text, "true")) return true;
  if (equalnocase(text, "false")) return false;
  return std::nullopt;
}

std::string_view booleantext(bool value) {
  return value ? "True" : "False";
}

std::optional<int> parsedecimal(std::string_view text) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // Parsing stops at the first character that does not fit: "12px" yields 12 with stop at the 'p',
  // short of end, and is refused.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace wl
