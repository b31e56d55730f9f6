#pragma once
// Where the main window stands and how it is divided: centred on the work
// area at first, then as winpos.ini says (centred again when no screen shows
// that place any more), and written back there at the end with the
// splitter's place and the "Maximize" / "Restore" caption.

#include <QWidget>
#include <filesystem>

#include "app/window_frame.h"
#include "settings/settings_store.h"
#include "settings/window_geometry.h"
#include "ui/library_panel.h"

namespace wl {

inline constexpr int kMinimumWidth = 729;
inline constexpr int kMinimumHeight = 500;

class WindowPlacement {
 public:
  WindowPlacement(QWidget& window, WindowFrame& frame, LibraryPanel& library)
      : window_(window), frame_(frame), library_(library) {}
  WindowPlacement(const WindowPlacement&) = delete;
  WindowPlacement& operator=(const WindowPlacement&) = delete;

  // The default size, centred on the work area.
  WindowGeometry centred() const;
  // winpos.ini in `settingsfolder`; the window stays as it is when the file
  // is missing or cannot be read.
  void load(const std::filesystem::path& settingsfolder);
  void apply(const WindowGeometry& geometry);
  // A maximized window gives its normal place.
  WindowGeometry current() const;
  // Raises when winpos.ini cannot be written.
  void write(const std::filesystem::path& settingsfolder);

 private:
  QWidget& window_;
  WindowFrame& frame_;
  LibraryPanel& library_;
  WindowGeometry geometry_;
  GeometryProperties properties_{geometry_};
  SettingsStore store_{properties_, kGeometryStoredProps};
};

}  // namespace wl
