#include "menus/tray_icon.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include "resources/pictures.h"

namespace wl {

TrayIcon::TrayIcon(Timers& timers, const Options& options, Commands commands, QObject* parent)
    : QObject(parent),
      options_(options),
      commands_(std::move(commands)),
      clicks_(timers,
              {[this] { return options_.itemindex(Option::TraySingleClick); },
               [this] { return options_.itemindex(Option::TrayDoubleClick); },
               [this] { return options_.itemindex(Option::TrayRightClick); }},
              [this](int action) { trayiconaction(action); }) {
  favorites_.setTitle(QStringLiteral("Favorites"));
  Favorites1_ = suiPopupMenu3.addMenu(&favorites_);
  Favorites1_->setIcon(programpicture(kFolderPicture));
  EnableDisable1_ = addfixedentries(suiPopupMenu3, commands_);

  setmonitoring(true);
  connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::activated);
  // The icon's window is the toolkit's own and made anew with each
  // notification area: its events are watched where they all pass.
  qApp->installEventFilter(this);
}

// The toolkit's icon in an X11 notification area takes a second press of the
// middle button within the double-click time for a double-click event, which
// it does not report: that press counts here as the click it is.
bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && isiconwindow(watched)) {
    pressed(QCursor::pos());
    released(TrayButton::Middle);
  }
  return QObject::eventFilter(watched, event);
}

void TrayIcon::setmonitoring(bool on) {
  monitoring_ = on;
  const QIcon picture = monitoringpicture(on);
  icon_.setIcon(picture);
  icon_.setToolTip(QString::fromLatin1(on ? kTrayHintOn : kTrayHintOff));
  EnableDisable1_->setIcon(picture);
}

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason) {
  // The icon reports presses; each counts as one click of the rule, and the
  // toolkit's own double click as the second one.
  pressed(QCursor::pos());
  switch (reason) {
    case QSystemTrayIcon::Context:
      released(TrayButton::Right);
      break;
    case QSystemTrayIcon::MiddleClick:
      released(TrayButton::Middle);
      break;
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::DoubleClick:
      released(TrayButton::Left);
      break;
    default:
      break;
  }
}

void TrayIcon::trayiconaction(int action) {
  switch (static_cast<TrayAction>(action)) {
    case TrayAction::EnableDisable:
      commands_.EnableDisable1Click();
      break;
    case TrayAction::ShowWindow:
      commands_.showmainwindow();
      break;
    case TrayAction::ShowTrayMenu:
      suiPopupMenu3.popup(trayclickpoint_);
      break;
  }
}

}  // namespace wl
