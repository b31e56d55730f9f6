#include "menus/fixed_entries.h"

#include "resources/pictures.h"

namespace wl {

QAction* addfixedentries(QMenu& menu, const FixedMenuCommands& commands) {
  QAction* switcher = menu.addAction(monitoringpicture(true), QStringLiteral("Enable/Disable"));
  QAction* show =
      menu.addAction(programpicture(kShowWindowPicture), QStringLiteral("Show Wordloom"));
  QAction* exit = menu.addAction(programpicture(kExitPicture), QStringLiteral("Exit program"));
  QObject::connect(switcher, &QAction::triggered, &menu,
                   [commands] { commands.EnableDisable1Click(); });
  QObject::connect(show, &QAction::triggered, &menu, [commands] { commands.showmainwindow(); });
  QObject::connect(exit, &QAction::triggered, &menu, [commands] { commands.exitprogram(); });
  return switcher;
}

QIcon monitoringpicture(bool on) {
  return programpicture(on ? kMonitoringOnPicture : kMonitoringOffPicture);
}

}  // namespace wl
