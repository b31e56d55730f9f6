#pragma once
// The custom position of the action menu ("label17.caption"): the left edge
// and the top edge of a screen point, in decimal, joined by "@".

#include <optional>
#include <string>
#include <string_view>

namespace wl {

struct ScreenPoint {
  int left = 0;
  int top = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The text before the first "@" and the text after it, each a decimal
// integer; nothing when the text is not of that form.
std::optional<ScreenPoint> parsecustomposition(std::string_view text);
std::string customposition(ScreenPoint point);

}  // namespace wl
