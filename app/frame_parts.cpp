#include "app/frame_parts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "resources/pictures.h"
#include "ui/frame_look.h"

namespace wl {

HeaderImage::HeaderImage(QWidget* parent) : QWidget(parent) {
  setFixedHeight(123);
}

void HeaderImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), headerimage());
}

void HeaderImage::mousePressEvent(QMouseEvent* event) {
  movewindowwithpointer(this);
  event->accept();
}

void HeaderImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (ondoubleclick) ondoubleclick();
  event->accept();
}

LogoImage::LogoImage(QWidget* parent) : QLabel(parent) {
  setPixmap(logoimage());
  adjustSize();
}

void LogoImage::mousePressEvent(QMouseEvent* event) {
  const auto held = event->modifiers();
  if ((held & Qt::ControlModifier) && (held & Qt::AltModifier) && oncontrolaltpress)
    oncontrolaltpress();
  movewindowwithpointer(this);
  event->accept();
}

SizeGrip::SizeGrip(QWidget* parent, std::function<bool()> maximized)
    : QLabel(parent), maximized_(std::move(maximized)) {
  setPixmap(gripimage());
  setCursor(Qt::SizeFDiagCursor);
  adjustSize();
}

void SizeGrip::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (maximized_ && maximized_()) return;
  if (QWindow* handle = window()->windowHandle())
    handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

}  // namespace wl
