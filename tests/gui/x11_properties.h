#pragma once
// What the desktop reads of a window, straight from the X server: its window
// types and the window it is transient for. Kept apart because Xlib's macros
// clash with Qt's names.

#include <string>
#include <vector>

namespace wl::test {

// The names of the atoms in the window's _NET_WM_WINDOW_TYPE, in order.
std::vector<std::string> windowtypes(unsigned long window);
// The window's WM_TRANSIENT_FOR, 0 when it has none.
unsigned long transientfor(unsigned long window);

}  // namespace wl::test
