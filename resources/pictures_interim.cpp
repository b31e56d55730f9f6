// Interim pictures: plain shapes until the drawn set replaces this file.
#include <QPainter>

#include "resources/pictures.h"

namespace wl {
namespace {
QPixmap plain(QSize size, QColor colour) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setBrush(colour);
  // Inset by one pixel on each side, so that the outline is not cut off: a 16-pixel picture gets a
  // shape of 14.
  painter.drawRoundedRect(QRect(QPoint(1, 1), size - QSize(2, 2)), 3, 3);
  return pixmap;
}
}  // namespace

QIcon programpicture(int index) {
  // One colour for each index; the check below uses kProgramPictureCount, so a larger count needs
  // more colours here.
  static const QColor colours[] = {Qt::yellow,  Qt::gray, Qt::white, Qt::red, Qt::green,
                                   Qt::darkRed, Qt::gray, Qt::white, Qt::blue};
  if (index < 0 || index >= kProgramPictureCount) return {};
  return QIcon(plain({16, 16}, colours[index]));
}
QIcon applicationicon() {
  return programpicture(4);
}
QPixmap headerimage() {
  // The numbers repeat kHeaderDesignWidth and kHeaderHeight and must change with them.
  return plain({752, 123}, QColor(35, 126, 189));
}
QPixmap logoimage() {
  return plain({48, 48}, Qt::white);
}
QPixmap gripimage() {
  return plain({16, 16}, Qt::lightGray);
}
QPixmap fontpicture() {
  return plain({16, 16}, Qt::white);
}
QPixmap helppicture() {
  return plain({16, 16}, Qt::cyan);
}
// The kind is ignored: any number gets the same picture.
QPixmap kindpicture(int) {
  return plain({32, 32}, Qt::white);
}
QPixmap lockpicture() {
  return plain({16, 16}, Qt::darkYellow);
}

}  // namespace wl
