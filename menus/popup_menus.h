#pragma once
// The program's popup menus that take the keyboard from the program the
// user works in: the action menu `suiPopupMenu5` and the screen-edge
// Favorites menu `PopupMenu1`. While one is open the engine is in menu mode;
// when it closes the focus goes back to `targetwindow`.

#include <QMenu>
#include <QObject>
#include <functional>
#include <memory>

#include "engine/action_menu.h"
#include "engine/engine.h"
#include "library/item_tree.h"
#include "menus/fixed_entries.h"
#include "menus/menu_entries.h"
#include "platform/timers.h"
#include "settings/custom_position.h"
#include "settings/options.h"

namespace wl {

// What the menus need of the desktop around them.
struct MenuDesktop {
  std::function<ScreenPoint()> pointer;            // the mouse pointer
  std::function<ScreenPoint()> caret;              // `getcaretposforactivewindow`
  std::function<void(QMenu&, ScreenPoint)> popup;  // shows a menu at a point
  std::function<void()> flush;                     // sends queued window requests
};

class PopupMenus : public QObject, public ActionMenu {
 public:
  using FixedEntries = FixedMenuCommands;
  PopupMenus(Engine& engine, ItemTree& tree, const Options& options, MenuImages& images,
             Timers& timers, MenuDesktop desktop, FixedEntries fixed);

  // `showmenu`: the action menu for `results`.
  void showmenu(std::span<TreeNode* const> results) override;
  // The screen-edge menu with its top-left corner at `where`.
  void showscreenedgemenu(ScreenPoint where);
  // `fillfavorites`: the tray menu's Favorites submenu anew, or its
  // "(empty)" and "(disabled)" captions.
  void fillfavorites(QMenu& favorites, QAction& Favorites1);
  // The picture of the screen-edge menu's "Enable/Disable" entry.
  void setmonitoring(bool on);

  QMenu& actionmenu() { return suiPopupMenu5; }
  QMenu& screenedgemenu() { return PopupMenu1; }
  bool screenedgeautoclosepending() const { return Timer8->running(); }
  // Any pointer movement keeps an open screen-edge menu open.
  void pointermoved() { Timer8->stop(); }

 private:
  void opening(QMenu& menu);
  void closed();
  void Label11Click(TreeNode& node, MenuOrigin origin);
  void fillfavorites2();

  Engine& engine_;
  ItemTree& tree_;
  const Options& options_;
  MenuImages& images_;
  MenuDesktop desktop_;
  QMenu suiPopupMenu5;
  QMenu PopupMenu1;
  QAction* MenuItem2 = nullptr;  // "Enable/Disable"
  MenuBuilder actionbuilder_;
  MenuBuilder screenedgebuilder_;
  MenuBuilder traybuilder_;
  std::unique_ptr<OneShotTimer> Timer3;
  std::unique_ptr<OneShotTimer> Timer8;
  QMenu* opened_ = nullptr;
};

}  // namespace wl
