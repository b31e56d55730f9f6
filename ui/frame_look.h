#pragma once
// The look that the main window's frame and the dialogs share: the Tahoma
// face, moving a window by its heading, and link-like buttons that are
// underlined while the mouse is over them.

#include <QFont>
#include <QPushButton>
#include <QString>

#include "ui/enter_presses.h"

namespace wl {

// Tahoma at `pointsize` where it is installed, else the nearest sans-serif face.
QFont tahomafont(int pointsize);

// Asks the window manager to move `widget`'s window with the pointer.
void movewindowwithpointer(QWidget* widget);

// The style sheet of a link-like button: `colour` text on no background, a
// frame that takes its place also without the focus (so the text stays put),
// `extra` further rules of the button and `focus` the rules while it has the
// focus.
QString linkstyle(const QString& colour, const QString& focus, const QString& extra = {});

// A link-like button that Space and Enter press; `sethover` shows it as the
// mouse enters and leaves it.
class HoverLink : public EnterPresses<QPushButton> {
 public:
  using EnterPresses<QPushButton>::EnterPresses;

 protected:
  virtual void sethover(bool hover) = 0;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

}  // namespace wl
