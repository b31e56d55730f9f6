#pragma once
// Text rules shared by the settings files: letter case is ignored for ASCII
// letters only, and values are read the way the settings files write them.

#include <optional>
#include <string>
#include <string_view>

#include "base/trimming.h"  // trimcontrols: the settings files' rule

namespace wl {

constexpr char asciilower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool equalnocase(std::string_view a, std::string_view b);
// Orders as if both texts were in lower case.
bool lessnocase(std::string_view a, std::string_view b);

// "True" or "False" in any letter case.
std::optional<bool> parseboolean(std::string_view text);
std::string_view booleantext(bool value);
// Signed decimal that fits an int, with nothing before or after it.
std::optional<int> parsedecimal(std::string_view text);

}  // namespace wl
