#include "app/header_label.h"

namespace wl {

QFont headerfont(int pointsize, bool underline) {
  QFont font(QStringLiteral("Tahoma"), pointsize, QFont::Bold);
  font.setStyleHint(QFont::SansSerif);
  font.setUnderline(underline);
  return font;
}

HeaderLabel::HeaderLabel(const QString& caption, int pointsize, QWidget* parent)
    : EnterPresses<QPushButton>(parent), pointsize_(pointsize) {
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
  setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;"
                               "border:1px solid transparent;outline:none;padding:0 1px;}"
                               "QPushButton:focus{border:1px dotted white;color:rgb(212,229,159);}")
                    .arg(colour));
  adjustSize();
}

void HeaderLabel::enterEvent(QEnterEvent* event) {
  sethover(true);
  EnterPresses<QPushButton>::enterEvent(event);
}

void HeaderLabel::leaveEvent(QEvent* event) {
  sethover(false);
  EnterPresses<QPushButton>::leaveEvent(event);
}

}  // namespace wl
