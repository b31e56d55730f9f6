#pragma once
// The look that the item editor, the options dialog and the marker share:
// colours, the dialog font, link-like labels and image buttons that are real
// buttons to the keyboard and to assistive technology, the help picture, and
// the white heading panel that moves its window. What the main window's
// frame shares with them is in frame_look.h.

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "ui/enter_presses.h"
#include "ui/frame_look.h"

namespace wl {

inline const QColor kDialogColour(0xF9, 0xF9, 0xF9);
inline const QColor kDialogFrameColour(0x55, 0x55, 0x55);  // `frameform`
inline const QColor kPanelFrameColour(0xEE, 0xEE, 0xEE);   // `framepanel`
inline const QColor kCaptionColour(0x55, 0x55, 0x55);      // field labels, group captions
inline const QColor kLinkColour(0x21, 0x80, 0xBC);
inline const QColor kButtonCaptionColour(0x4F, 0x82, 0xCB);

// The dialogs' 8-point face.
inline QFont dialogfont() {
  return tahomafont(8);
}

// A link-like label: blue text, underlined while the mouse is over it,
// reached with Tab and pressed with Space or Enter, framed by blue dots while
// it has the focus; its caption is its accessible name.
class LinkButton : public HoverLink {
 public:
  LinkButton(const QString& caption, QWidget* parent);
  void setbold(bool bold);
  bool bold() const { return font().bold(); }

 protected:
  void sethover(bool hover) override;
};

// "Ok" and "Cancel": a framed button with a bold blue caption; with the
// focus its frame turns blue and doubles. Space or Enter presses the focused
// one.
class ImageButton : public EnterPresses<QPushButton> {
 public:
  ImageButton(const QString& caption, QWidget* parent);
};

// The help picture of a heading panel, as a button named "Help".
class HelpButton : public EnterPresses<QToolButton> {
 public:
  explicit HelpButton(QWidget* parent);
};

// A bold grey caption: a field's label or a group's caption.
QLabel* captionlabel(const QString& caption, QWidget* parent);

// A white panel; a press on it, or on a picture or text inside it, moves the
// window.
class HeadingPanel : public QWidget {
 public:
  explicit HeadingPanel(QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace wl
