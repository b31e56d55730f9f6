#include "settings/custom_position.h"

#include "settings/text_rules.h"

namespace wl {

std::optional<ScreenPoint> parsecustomposition(std::string_view text) {
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  const auto left = parsedecimal(text.substr(0, at));
  const auto top = parsedecimal(text.substr(at + 1));
  if (!left || !top) return std::nullopt;
  return ScreenPoint{*left, *top};
}

std::string customposition(ScreenPoint point) {
  return std::to_string(point.left) + "@" + std::to_string(point.top);
}

}  // namespace wl
