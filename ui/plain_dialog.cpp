#include "ui/plain_dialog.h"

#include "ui/window_class.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace wl {

namespace {
constexpr int kHeadingHeight = 30;
}

PlainDialog::PlainDialog(const QString& heading, const char* classname, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setProperty(kClassNameProperty, classname);
  setWindowTitle(heading);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(1, 1, 1, 1);
  outer->setSpacing(0);
  heading_ = new QLabel(heading, this);
  heading_->setFixedHeight(kHeadingHeight);
  heading_->setStyleSheet(
      QStringLiteral("background:rgb(35,126,189);color:white;font-weight:bold;padding-left:8px;"));
  outer->addWidget(heading_);
  auto* content = new QWidget(this);
  body_ = new QVBoxLayout(content);
  body_->setContentsMargins(12, 12, 12, 12);
  outer->addWidget(content, 1);
}

void PlainDialog::mousePressEvent(QMouseEvent* event) {
  if (event->position().y() < kHeadingHeight + 1 && windowHandle() != nullptr)
    windowHandle()->startSystemMove();
  QDialog::mousePressEvent(event);
}

void PlainDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QColor(35, 126, 189));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace wl
