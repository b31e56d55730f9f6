#include "ui/frame_look.h"

#include <QWindow>

namespace wl {

QFont tahomafont(int pointsize) {
  QFont font(QStringLiteral("Tahoma"), pointsize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

void movewindowwithpointer(QWidget* widget) {
  if (QWindow* handle = widget->window()->windowHandle()) handle->startSystemMove();
}

QString linkstyle(const QString& colour, const QString& focus, const QString& extra) {
  return QStringLiteral("QPushButton{color:") + colour +
         QStringLiteral(
             ";background:transparent;border:1px solid transparent;outline:none;"
             "padding:0 1px;") +
         extra + QStringLiteral("}QPushButton:focus{") + focus + QStringLiteral("}");
}

void HoverLink::enterEvent(QEnterEvent* event) {
  sethover(true);
  EnterPresses<QPushButton>::enterEvent(event);
}

void HoverLink::leaveEvent(QEvent* event) {
  sethover(false);
  EnterPresses<QPushButton>::leaveEvent(event);
}

}  // namespace wl
