#pragma once
// The tray icon with its three click actions and the tray menu's four fixed
// entries. Pictures 4 and 5 and their hints follow the monitoring switch.

#include <QMenu>
#include <QPoint>
#include <QSystemTrayIcon>
#include <functional>

#include "menus/fixed_entries.h"
#include "menus/tray_click_rule.h"
#include "settings/options.h"

namespace wl {

inline constexpr const char* kTrayHintOn = "Wordloom is active!";
inline constexpr const char* kTrayHintOff = "Wordloom is not active";

class TrayIcon : public QObject {
 public:
  using Commands = FixedMenuCommands;
  TrayIcon(Timers& timers, const Options& options, Commands commands, QObject* parent);

  void show() { icon_.show(); }
  // The user can see the icon: it is shown and the desktop has a
  // notification area to show it in.
  bool visible() const { return icon_.isVisible() && notificationarea(); }
  // Whether the desktop has a notification area; the window tests set their own.
  std::function<bool()> notificationarea = &QSystemTrayIcon::isSystemTrayAvailable;
  // Whether an object is the toolkit's own window of the icon in an X11
  // notification area; the window tests name their own.
  std::function<bool(const QObject*)> isiconwindow = [](const QObject* object) {
    return object->inherits("QSystemTrayIconSys");
  };
  void setmonitoring(bool on);
  bool monitoringshown() const { return monitoring_; }

  // `trayiconaction`: 0 switches monitoring, 1 shows the main window, 2 pops
  // up the tray menu at the point of the last press; any other does nothing.
  void trayiconaction(int action);
  // A press and a release on the icon, as the icon reports them.
  void pressed(QPoint where) { trayclickpoint_ = where; }
  void released(TrayButton button) { clicks_.released(button); }

  QMenu& menu() { return suiPopupMenu3; }
  QAction* Favorites1() const { return Favorites1_; }
  QMenu& favorites() { return favorites_; }
  QAction* EnableDisable1() const { return EnableDisable1_; }
  QSystemTrayIcon& icon() { return icon_; }
  const TrayClickRule& clickrule() const { return clicks_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void activated(QSystemTrayIcon::ActivationReason reason);

  const Options& options_;
  Commands commands_;
  QSystemTrayIcon icon_;
  QMenu suiPopupMenu3;
  QMenu favorites_;
  QAction* Favorites1_ = nullptr;
  QAction* EnableDisable1_ = nullptr;
  TrayClickRule clicks_;
  QPoint trayclickpoint_;
  bool monitoring_ = true;
};

}  // namespace wl
