#pragma once
// The three entries that end both the tray menu and the screen-edge menu:
// "Enable/Disable", "Show Wordloom" and "Exit program", each with its picture.

#include <QIcon>
#include <QMenu>
#include <functional>

namespace wl {

// What the fixed entries do when chosen.
struct FixedMenuCommands {
  std::function<void()> EnableDisable1Click;
  std::function<void()> showmainwindow;
  std::function<void()> exitprogram;
};

// Appends the fixed entries to `menu`; returns the "Enable/Disable" entry,
// whose picture follows the monitoring switch.
QAction* addfixedentries(QMenu& menu, const FixedMenuCommands& commands);

// The picture of monitoring switched on or off.
QIcon monitoringpicture(bool on);

}  // namespace wl
