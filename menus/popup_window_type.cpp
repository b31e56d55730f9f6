#include "menus/popup_window_type.h"

#include <QWidget>
#include <QWindow>

namespace wl {

namespace {

// The window types that Qt's X11 platform gives a window, held as a property
// of the window and read each time its flags are set; the value of a popup
// menu among them.
constexpr const char* kX11WindowTypes = "_q_xcb_wm_window_type";
constexpr int kX11PopupMenu = 0x200;

}  // namespace

void announcepopupmenu(QWidget& menu) {
  QWindow* window = menu.windowHandle();
  if (window == nullptr || announcedaspopupmenu(menu)) return;
  window->setProperty(kX11WindowTypes, kX11PopupMenu);
  // Setting the flags again has the platform write the types to the window,
  // before the menu is mapped.
  const Qt::WindowFlags flags = window->flags();
  window->setFlags(flags ^ Qt::WindowDoesNotAcceptFocus);
  window->setFlags(flags);
}

bool announcedaspopupmenu(const QWidget& menu) {
  const QWindow* window = menu.windowHandle();
  return window != nullptr && window->property(kX11WindowTypes).toInt() == kX11PopupMenu;
}

}  // namespace wl
