#include "ui/framed_dialog.h"

#include <QPainter>

#include "ui/dialog_look.h"
#include "ui/window_class.h"

namespace wl {

FramedDialog::FramedDialog(const char* classname, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setProperty(kClassNameProperty, classname);
  setObjectName(QString::fromLatin1(classname));
  setFont(dialogfont());
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kDialogColour);
  setPalette(colours);
  setAutoFillBackground(true);
}

void FramedDialog::framepanel(QWidget* panel) {
  framedpanels_.push_back(panel);
  update();
}

void FramedDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(kPanelFrameColour);
  for (const QWidget* panel : framedpanels_) {
    if (panel->isVisible()) painter.drawRect(panel->geometry().adjusted(-1, -1, 0, 0));
  }
  painter.setPen(kDialogFrameColour);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace wl
