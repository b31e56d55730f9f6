#pragma once
// A title-bar command drawn as a white bold link that turns light green,
// bold and underlined under the mouse. It is a real button: reachable with
// Tab, framed by white dots and light green while it has the focus, pressed
// with Space or Enter, its caption its accessible name.

#include <QPushButton>

#include "ui/enter_presses.h"

namespace wl {

class HeaderLabel : public EnterPresses<QPushButton> {
 public:
  HeaderLabel(const QString& caption, int pointsize, QWidget* parent);
  void setCaption(const QString& caption);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void sethover(bool hover);
  int pointsize_;
};

// The font of the header labels: Tahoma where it is installed, else the
// nearest sans-serif face.
QFont headerfont(int pointsize, bool underline = false);

}  // namespace wl
