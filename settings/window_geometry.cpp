/*
 * Makes the fields of a WindowGeometry readable and settable as text by key. A table ties each
 * integer key to its member, and both directions search it; the one text field is handled before
 * the table.
 */
#include "settings/window_geometry.h"

#include "settings/text_rules.h"

namespace wl {
namespace {

struct IntegerProperty {
  std::string_view key;
  int WindowGeometry::*member;
};

constexpr std::array<IntegerProperty, 8> kIntegerProperties = {{
    {"width", &WindowGeometry::width},
    {"height", &WindowGeometry::height},
    {"top", &WindowGeometry::top},
    {"left", &WindowGeometry::left},
    {"vtv.width", &WindowGeometry::vtvwidth},
    {"image1.left", &WindowGeometry::image1left},
    {"label16.left", &WindowGeometry::label16left},
    {"label6.left", &WindowGeometry::label6left},
}};
constexpr std::string_view kCaptionKey = "label6.caption";

const IntegerProperty* findinteger(std::string_view key) {
  for (const IntegerProperty& property : kIntegerProperties) {
    if (equalnocase(property.key, key)) return &property;
  }
  return nullptr;
}

}  // namespace

WindowGeometry defaultgeometry(DesktopSize desktop) {
  WindowGeometry geometry;
  // On a 1920 by 1080 desktop the default 752 by 556 gives left 584 and top 262. A desktop smaller
  // than the window gives negative offsets.
  geometry.left = (desktop.width - geometry.width) / 2;
  geometry.top = (desktop.height - geometry.height) / 2;
  return geometry;
}

std::optional<std::string> GeometryProperties::propertytext(std::string_view key) const {
  if (equalnocase(key, kCaptionKey)) return geometry_.label6caption;
  if (const IntegerProperty* property = findinteger(key)) {
    return std::to_string(geometry_.*(property->member));
  }
  return std::nullopt;
}

bool GeometryProperties::setpropertytext(std::string_view key, std::string_view value) {
  if (equalnocase(key, kCaptionKey)) {
    geometry_.label6caption = std::string(value);
    return true;
  }
  const IntegerProperty* property = findinteger(key);
  // An unknown key and text that is no int both leave number empty, so the member is written only
  // after a full conversion.
  const auto number = property ? parsedecimal(value) : std::nullopt;
  if (!number) return false;
  geometry_.*(property->member) = *number;
  return true;
}

}  // namespace wl
