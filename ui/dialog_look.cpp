#include "ui/dialog_look.h"

#include <QMouseEvent>

#include "resources/pictures.h"

namespace wl {

LinkButton::LinkButton(const QString& caption, QWidget* parent) : HoverLink(caption, parent) {
  setFlat(true);
  setAutoDefault(false);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(caption);
  setStyleSheet(linkstyle(kLinkColour.name(),
                          QStringLiteral("border:1px dotted %1;").arg(kLinkColour.name()),
                          QStringLiteral("text-align:left;")));
  sethover(false);
}

void LinkButton::setbold(bool bold) {
  QFont shown = font();
  shown.setBold(bold);
  setFont(shown);
  adjustSize();
}

void LinkButton::sethover(bool hover) {
  QFont shown = font();
  shown.setUnderline(hover);
  setFont(shown);
  adjustSize();
}

ImageButton::ImageButton(const QString& caption, QWidget* parent)
    : EnterPresses<QPushButton>(caption, parent) {
  setAutoDefault(false);
  setAccessibleName(caption);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(75, 25);
  setStyleSheet(
      QStringLiteral(
          "QPushButton{color:%1;font-weight:bold;border:1px solid #A9C3DE;border-radius:3px;"
          "outline:none;"
          "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #FFFFFF,stop:1 #E8F0F8);}"
          "QPushButton:hover{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #FFFFFF,"
          "stop:1 #D6E8F8);border-color:%1;}"
          "QPushButton:pressed{background:#D0E2F4;}"
          "QPushButton:focus{border:2px solid %1;}")
          .arg(kButtonCaptionColour.name()));
}

HelpButton::HelpButton(QWidget* parent) : EnterPresses<QToolButton>(parent) {
  setIcon(QIcon(helppicture()));
  setIconSize({kHelpPictureSize, kHelpPictureSize});
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QStringLiteral("Help"));
  setToolTip(QStringLiteral("Help"));
  setStyleSheet(QStringLiteral(
      "QToolButton{border:1px solid transparent;outline:none;background:transparent;}"
      "QToolButton:focus{border:1px dotted #555555;}"));
  resize(kHelpPictureSize + 4, kHelpPictureSize + 4);
}

QLabel* captionlabel(const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kCaptionColour);
  label->setPalette(palette);
  label->adjustSize();
  return label;
}

HeadingPanel::HeadingPanel(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

void HeadingPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) movewindowwithpointer(this);
  event->accept();
}

}  // namespace wl
