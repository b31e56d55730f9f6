#pragma once
// The main window's geometry and layout values, section "Form1" of winpos.ini.

#include <array>
#include <string>

#include "settings/settings_store.h"

namespace wl {

inline constexpr std::string_view kWindowPositionFileName = "winpos.ini";
inline constexpr std::string_view kGeometryOwnerName = "Form1";

struct DesktopSize {
  int width = 0;
  int height = 0;
};

struct WindowGeometry {
  int width = 752;
  int height = 556;
  int top = 0;
  int left = 0;
  int vtvwidth = 220;     // the groups tree: the splitter's place
  int image1left = 216;   // the font icon above the actions list
  int label16left = 233;  // the "Actions" heading
  std::string label6caption = "Maximize";
  int label6left = 647;  // the maximise label
};

// The defaults, with the window centred on the desktop.
WindowGeometry defaultgeometry(DesktopSize desktop);

inline constexpr std::array<std::string_view, 9> kGeometryStoredProps = {
    "width",        "height",         "top",         "left", "vtv.width", "image1.left",
    "label16.left", "label6.caption", "label6.left",
};

class GeometryProperties : public PropertyOwner {
 public:
  explicit GeometryProperties(WindowGeometry& geometry) : geometry_(geometry) {}

  std::string_view ownername() const override { return kGeometryOwnerName; }
  std::optional<std::string> propertytext(std::string_view key) const override;
  bool setpropertytext(std::string_view key, std::string_view value) override;

 private:
  WindowGeometry& geometry_;
};

}  // namespace wl
