#pragma once
// A menu tells the desktop that its window is a popup menu
// (_NET_WM_WINDOW_TYPE_POPUP_MENU), so that compositors, screen readers and
// tools treat it as one. Qt's own attribute for this
// (Qt::WA_X11NetWmWindowTypePopupMenu, set on every QMenu) does not reach
// the window with Qt 6.4 on X11, which then types it as a normal window.

class QWidget;

namespace wl {

// Marks the menu's native window; a menu without one yet is left alone (the
// menu style marks each menu as it is shown). Harmless on a desktop other
// than X11.
void announcepopupmenu(QWidget& menu);
bool announcedaspopupmenu(const QWidget& menu);

}  // namespace wl
