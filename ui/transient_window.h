#pragma once
// A window of the program that belongs to the main window: each time it is
// shown it is made transient for the main window, so that the window manager
// keeps it above its owner and the task bar shows no button of its own. It
// stays a window of its own: it keeps working while the main window is
// disabled, as the item editor needs.

class QWidget;

namespace wl {

void keeptransientfor(QWidget& window, QWidget& owner);

}  // namespace wl
