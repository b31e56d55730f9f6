#pragma once
// The main window's borderless frame: the header with the logo and the
// commands ("Disable", "Close to tray", "Maximize", "Close", the monitoring
// picture, "Options", "Help", "About"), the strip at the bottom with the size
// grip, and maximizing to the work area and back.

#include <QObject>
#include <QPainter>
#include <QToolButton>
#include <functional>

#include "app/frame_parts.h"
#include "app/header_label.h"

namespace wl {

// The window that maximizing fills: the work area, so that panels and
// taskbars on any edge stay uncovered.
QRect maximizedgeometry(const QRect& workarea);

class WindowFrame : public QObject {
 public:
  struct Commands {
    std::function<void()> togglemonitoring;  // "Disable" / "Enable", the picture
    std::function<void()> closetotray;
    std::function<void()> close;
    std::function<void()> options;
    std::function<void()> help;
    std::function<void()> about;
    std::function<void()> togglediagnostics;  // Ctrl+Alt and a click on the logo
  };
  // Builds the frame's controls on `window`.
  WindowFrame(QWidget& window, Commands commands);

  // Places the header and the strip on the window's current size.
  void layout();
  // What lies between the header and the strip.
  QRect contentarea() const;
  void paintbackground(QPainter& painter) const;
  // The header controls in the order Tab visits them: the title-bar
  // commands, the monitoring picture below them, "Options", "Help", "About".
  QList<QWidget*> taborder() const;

  // Whether keyboard monitoring runs, as "Disable" / "Enable" and the picture.
  void showmonitoring(bool on);
  HeaderLabel* monitoringlabel() const { return Label13; }
  QToolButton* monitoringpicture() const { return Image8; }

  void maximizeorrestore();  // "Maximize" / "Restore"
  bool maximized() const { return maximized_; }
  // The place of the window before it was maximized.
  QRect normalgeometry() const { return normalgeometry_; }
  // The caption of "Maximize" / "Restore" after the window was hidden.
  void showmaximizecaption();
  // The caption as winpos.ini keeps it, with the label's place.
  QString maximizecaption() const { return Label6->text(); }
  void setmaximizecaption(const QString& caption);
  int maximizeleft() const { return Label6->x(); }

 private:
  HeaderLabel* headercommand(const char* name, const char* caption, int points,
                             const std::function<void()>& run);

  QWidget& window_;
  Commands commands_;
  bool maximized_ = false;
  QRect normalgeometry_;
  HeaderImage* Image2 = nullptr;
  LogoImage* Image4 = nullptr;
  HeaderLabel* Label13 = nullptr;  // "Disable" / "Enable"
  HeaderLabel* Label7 = nullptr;   // "Close to tray"
  HeaderLabel* Label6 = nullptr;   // "Maximize" / "Restore"
  HeaderLabel* Label5 = nullptr;   // "Close"
  HeaderLabel* Label8 = nullptr;   // "Options"
  HeaderLabel* Label10 = nullptr;  // "Help"
  HeaderLabel* Label9 = nullptr;   // "About"
  QToolButton* Image8 = nullptr;   // monitoring picture
  QWidget* Image3 = nullptr;       // bottom strip
  SizeGrip* Image5 = nullptr;
};

}  // namespace wl
