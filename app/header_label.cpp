#include "app/header_label.h"

namespace wl {

QFont headerfont(int pointsize, bool underline) {
  QFont font = tahomafont(pointsize);
  font.setBold(true);
  font.setItalic(false);  // upright even where the parent's face is not
  font.setUnderline(underline);
  return font;
}

HeaderLabel::HeaderLabel(const QString& caption, int pointsize, QWidget* parent)
    : HoverLink(parent), pointsize_(pointsize) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setCaption(caption);
  sethover(false);
}

void HeaderLabel::setCaption(const QString& caption) {
  setText(caption);
  setAccessibleName(caption);
  adjustSize();
}

void HeaderLabel::sethover(bool hover) {
  setFont(headerfont(pointsize_, hover));
  const QString colour = hover ? QStringLiteral("rgb(212,229,159)") : QStringLiteral("white");
  setStyleSheet(
      linkstyle(colour, QStringLiteral("border:1px dotted white;color:rgb(212,229,159);")));
  adjustSize();
}

}  // namespace wl
