#include "ui/position_marker.h"

#include <QLabel>
#include <QMouseEvent>

#include "resources/pictures.h"
#include "ui/dialog_look.h"
#include "ui/window_class.h"

namespace wl {

namespace {
constexpr int kWidth = 237;
constexpr int kHeight = 90;
}  // namespace

PositionMarker::PositionMarker(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setProperty(kClassNameProperty, "TForm3");
  setObjectName(QStringLiteral("TForm3"));
  setWindowTitle(QStringLiteral("Wordloom"));
  setFixedSize(kWidth, kHeight);
  setFont(dialogfont());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  auto* picture = new QLabel(this);
  picture->setPixmap(markerpicture());
  picture->setGeometry(0, 0, kMarkerPictureWidth, kMarkerPictureHeight);
  Label1 = new QPushButton(QStringLiteral("Click here to close and confirm"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAccessibleName(Label1->text());
  Label1->setFlat(true);
  Label1->setAutoDefault(false);
  Label1->setDefault(true);
  Label1->setCursor(Qt::PointingHandCursor);
  // The marker's one control: it always has the focus, so no focus frame.
  Label1->setStyleSheet(
      QStringLiteral("QPushButton{color:#FF0000;font-weight:bold;"
                     "background:white;border:none;}"));
  Label1->setGeometry(0, kMarkerPictureHeight, kWidth, kHeight - kMarkerPictureHeight);
  connect(Label1, &QPushButton::clicked, this, [this] { Label1Click(); });
}

void PositionMarker::Label1Click() {
  confirmed_ = {x(), y()};
  accept();
}

void PositionMarker::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) movewindowwithpointer(this);
  event->accept();
}

}  // namespace wl
