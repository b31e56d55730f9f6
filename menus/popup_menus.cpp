/*
 * Fills and shows two popup menus, one from a list of results and one from the item tree, and
 * refills a favorites submenu owned elsewhere. Each showing puts the engine in menu mode, records
 * the open menu through opening and then calls desktop_.popup. Hiding either menu runs closed,
 * which clears opened_, stops both timers and tells the engine. Entries picked through the three
 * builders all reach Label11Click, differing only in the origin they pass.
 */
#include "menus/popup_menus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <stdexcept>

namespace wl {

namespace {

constexpr int kFocusInterval = 50;        // `Timer3`
constexpr int kAutoCloseInterval = 4000;  // `Timer8`

// Removes every entry and submenu of `menu`.
void emptymenu(QMenu& menu) {
  menu.clear();
  // clear() drops the entries but not the submenus, which stay children of the menu and would pile
  // up with each refill.
  for (QMenu* submenu : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete submenu;
}

bool opensatpointer(const TreeNode& node) {
  const char kind = actionkind(node.data);
  return !node.isgroup() && (kind == '1' || kind == '2' || kind == '3');
}

}  // namespace

PopupMenus::PopupMenus(Engine& engine, ItemTree& tree, const Options& options, MenuImages& images,
                       Timers& timers, MenuDesktop desktop, FixedEntries fixed)
    : engine_(engine),
      tree_(tree),
      options_(options),
      images_(images),
      desktop_(std::move(desktop)),
      actionbuilder_(images,
                     [this](TreeNode& node) { Label11Click(node, MenuOrigin::actionmenu); }),
      screenedgebuilder_(images,
                         [this](TreeNode& node) { Label11Click(node, MenuOrigin::screenedge); }),
      traybuilder_(images, [this](TreeNode& node) { Label11Click(node, MenuOrigin::tray); }),
      Timer3(timers.createtimer(kFocusInterval,
                                [this] {
                                  if (opened_ != nullptr && opened_->isVisible()) opened_->raise();
                                })),
      Timer8(timers.createtimer(kAutoCloseInterval, [this] { PopupMenu1.close(); })) {
  suiPopupMenu5.setObjectName(QStringLiteral("suiPopupMenu5"));
  PopupMenu1.setObjectName(QStringLiteral("PopupMenu1"));
  // The fixed entries are added once and stay for good; setmonitoring and fillfavorites2 both rely
  // on this pointer.
  MenuItem2 = addfixedentries(PopupMenu1, fixed);
  for (QMenu* menu : {&suiPopupMenu5, &PopupMenu1})
    connect(menu, &QMenu::aboutToHide, this, [this] { closed(); });
}

void PopupMenus::setmonitoring(bool on) {
  MenuItem2->setIcon(monitoringpicture(on));
}

void PopupMenus::showmenu(std::span<TreeNode* const> results) {
  emptymenu(suiPopupMenu5);
  ScreenPoint p;
  if (options_.boolean(Option::MenuFollowsText)) {
    p = desktop_.caret();
    if (!results.empty() && opensatpointer(*results.front())) p = desktop_.pointer();
    // A left or top below 1 counts as no caret: a caret at (0, 340) with the pointer at (500, 400)
    // opens the menu at (501, 401).
    if (p.left < 1 || p.top < 1) p = desktop_.pointer();
  } else {
    const std::string& text = options_.text(Option::MenuCustomPosition);
    const std::optional<ScreenPoint> fixed = parsecustomposition(text);
    // Raised before menuopened and opening, so a bad position leaves the engine out of menu mode
    // and Timer3 unstarted, though the old entries are already gone.
    if (!fixed) throw std::invalid_argument("'" + text + "' is not a valid position");
    p = *fixed;
  }
  for (std::size_t i = 0; i < results.size(); ++i) {
    TreeNode& node = *results[i];
    if (node.isgroup()) {
      bool groupflag = true;
      actionbuilder_.vtvtomenu(node, suiPopupMenu5, groupflag);
    } else {
      // The number is the place in the whole list, groups included: an action after one group gets
      // 2.
      actionbuilder_.actionentry(node, static_cast<int>(i) + 1, suiPopupMenu5);
    }
  }
  engine_.menuopened();
  opening(suiPopupMenu5);
  desktop_.popup(suiPopupMenu5, {p.left + 1, p.top + 1});
  // The first entry highlighted, and a submenu opened at once.
  const QList<QAction*> entries = suiPopupMenu5.actions();
  if (!entries.isEmpty()) {
    suiPopupMenu5.setActiveAction(entries.front());
    // The key waits in the event queue until control returns to the event loop; the queue owns the
    // event and deletes it.
    if (entries.front()->menu() != nullptr)
      QCoreApplication::postEvent(&suiPopupMenu5,
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
  }
}

void PopupMenus::showscreenedgemenu(ScreenPoint where) {
  engine_.menuopened();
  fillfavorites2();
  opening(PopupMenu1);
  Timer8->start();
  desktop_.popup(PopupMenu1, where);
}

void PopupMenus::opening(QMenu& menu) {
  opened_ = &menu;
  Timer3->start();
}

void PopupMenus::closed() {
  opened_ = nullptr;
  Timer3->stop();
  Timer8->stop();
  // flush may be left unset, and calling an empty std::function would throw.
  if (desktop_.flush) desktop_.flush();  // the grab ends before anything is typed
  engine_.menuclosed();
}

void PopupMenus::Label11Click(TreeNode& node, MenuOrigin origin) {
  engine_.performmenuentry(node, origin);
}

void PopupMenus::fillfavorites(QMenu& favorites, QAction& Favorites1) {
  emptymenu(favorites);
  if (!options_.boolean(Option::FavoritesInTray)) {
    Favorites1.setEnabled(false);
    Favorites1.setText(QStringLiteral("Favorites  (disabled)"));
    return;
  }
  // An earlier call may have left the entry disabled, so both state and caption are set afresh.
  Favorites1.setEnabled(true);
  Favorites1.setText(QStringLiteral("Favorites"));
  traybuilder_.vtvtomenuchecked(tree_.root(), favorites);
  if (favorites.actions().isEmpty()) {
    Favorites1.setText(QStringLiteral("Favorites  (empty)"));
    Favorites1.setEnabled(false);
  }
}

void PopupMenus::fillfavorites2() {
  // Everything above the three fixed entries goes; the Favorites come anew.
  const QList<QAction*> entries = PopupMenu1.actions();
  // Relies on the fixed entries being the last three: of five entries, indexes 0 and 1 go; of
  // three, none. The list is a copy, so removing entries does not shift the indexes.
  for (qsizetype i = 0; i + 3 < entries.size(); ++i) {
    QAction* entry = entries[i];
    PopupMenu1.removeAction(entry);
    // A submenu owns its own entry, so deleting the submenu takes both; a plain entry is deleted
    // only if this menu is its parent.
    if (QMenu* submenu = entry->menu()) {
      submenu->deleteLater();
    } else if (entry->parent() == &PopupMenu1) {
      entry->deleteLater();
    }
  }
  screenedgebuilder_.vtvtomenuchecked2(tree_.root(), PopupMenu1, MenuItem2);
}

}  // namespace wl
