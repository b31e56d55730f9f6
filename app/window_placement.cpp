/*
 * Moves the main window's place and division between the widgets and the settings file. load()
 * fills geometry_ from the file, corrects a place out of view and hands it to apply(); write()
 * collects the present state with current() and saves it. The store works on geometry_ through
 * properties_, so geometry_ must hold the right values before either store call.
 */
#include "app/window_placement.h"

#include <QScreen>

namespace wl {

WindowGeometry WindowPlacement::centred() const {
  const QRect desktop = window_.screen()->availableGeometry();
  WindowGeometry geometry = defaultgeometry({desktop.width(), desktop.height()});
  // defaultgeometry() is given just a size, so the work area's corner is added here: with a work
  // area that starts at x 1920, a left of 100 becomes 2020.
  geometry.left += desktop.left();
  geometry.top += desktop.top();
  return geometry;
}

void WindowPlacement::load(const std::filesystem::path& settingsfolder) {
  store_.IniFile = settingsfolder / std::string(kWindowPositionFileName);
  std::error_code error;
  if (!std::filesystem::exists(store_.IniFile, error)) return;
  const QRect desktop = window_.screen()->availableGeometry();
  // Set before LoadSettings(), so that the centred place is what the store starts from.
  geometry_ = centred();
  store_.LoadSettings();
  WindowGeometry geometry = geometry_;
  // A place that no screen shows any more (a monitor was removed) is
  // centred again rather than lost.
  const QRect stored(geometry.left, geometry.top, std::max(geometry.width, kMinimumWidth),
                     std::max(geometry.height, kMinimumHeight));
  if (!desktop.intersects(stored)) {
    geometry.left = desktop.left() + (desktop.width() - stored.width()) / 2;
    geometry.top = desktop.top() + (desktop.height() - stored.height()) / 2;
  }
  apply(geometry);
}

// The order matters: the window gets its size and the label its caption before frame_.layout()
// reads them, and the groups' width is set before the captions are laid out. geometry_ keeps the
// size as given, even where the window is held to the minimum.
void WindowPlacement::apply(const WindowGeometry& geometry) {
  geometry_ = geometry;
  window_.resize(std::max(geometry.width, kMinimumWidth),
                 std::max(geometry.height, kMinimumHeight));
  window_.move(geometry.left, geometry.top);
  library_.setgroupswidth(geometry.vtvwidth);
  frame_.setmaximizecaption(QString::fromStdString(geometry.label6caption));
  frame_.layout();
  library_.layoutcaptions();
}

WindowGeometry WindowPlacement::current() const {
  // Starts from geometry_, so a field not set below keeps its last value.
  WindowGeometry stored = geometry_;
  // A maximized window keeps its normal place in the file; the caption
  // tells that it was maximized.
  const QRect place = frame_.maximized() ? frame_.normalgeometry() : window_.geometry();
  stored.width = place.width();
  stored.height = place.height();
  stored.top = place.top();
  stored.left = place.left();
  stored.vtvwidth = library_.groupswidth();
  stored.image1left = library_.actionscaption()->x();
  stored.label16left = library_.actionscaption()->x() + 17;
  stored.label6caption = frame_.maximizecaption().toStdString();
  stored.label6left = frame_.maximizeleft();
  return stored;
}

void WindowPlacement::write(const std::filesystem::path& settingsfolder) {
  geometry_ = current();
  store_.IniFile = settingsfolder / std::string(kWindowPositionFileName);
  store_.SaveSettings();
}

}  // namespace wl
