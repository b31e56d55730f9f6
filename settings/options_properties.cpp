/*
 * Reads and writes options as text by key; both directions look the key up first, and an unknown
 * key yields nothing or false.
 */
#include "settings/options_properties.h"

namespace wl {

std::optional<std::string> OptionsProperties::propertytext(std::string_view key) const {
  const auto option = findoption(key);
  if (!option) return std::nullopt;
  return options_.valuetext(*option);
}

bool OptionsProperties::setpropertytext(std::string_view key, std::string_view value) {
  const auto option = findoption(key);
  return option && options_.setfromtext(*option, value);
}

}  // namespace wl
