#pragma once
// A title-bar command drawn as a white bold link that turns light green,
// bold and underlined under the mouse. It is a real button: reachable with
// Tab, framed by white dots and light green while it has the focus, pressed
// with Space or Enter, its caption its accessible name.

#include "ui/frame_look.h"

namespace wl {

class HeaderLabel : public HoverLink {
 public:
  HeaderLabel(const QString& caption, int pointsize, QWidget* parent);
  void setCaption(const QString& caption);

 protected:
  void sethover(bool hover) override;

 private:
  int pointsize_;
};

// The bold font of the header labels.
QFont headerfont(int pointsize, bool underline = false);

}  // namespace wl
