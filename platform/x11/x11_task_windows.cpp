/*
 * Filters the window manager's client list down to the windows a task bar would show, keeping the
 * list's order. Each window is queried from the server separately, so one that vanishes meanwhile
 * fails its attribute query and is left out.
 */
#include "platform/x11/x11_task_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace wl {

namespace {

bool hastitle(const XConnection& x, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // One unit of 4 bytes is enough, since only the presence of a name matters. The older WM_NAME is
  // tried when this one is missing or empty.
  const int status =
      XGetWindowProperty(x.display(), window, x.atom("_NET_WM_NAME"), 0, 1, False,
                         x.atom("UTF8_STRING"), &type, &format, &count, &after, &data);
  const bool utf8name = status == Success && data != nullptr && count > 0;
  if (data != nullptr) XFree(data);
  if (utf8name) return true;
  char* name = nullptr;
  const bool plainname =
      XFetchName(x.display(), window, &name) != 0 && name != nullptr && name[0] != '\0';
  if (name != nullptr) XFree(name);
  return plainname;
}

bool skipstaskbar(const XConnection& x, Window window) {
  const auto states = x.property32(window, x.atom("_NET_WM_STATE"));
  // A window without the state property has not asked to be left out.
  if (!states) return false;
  const Atom skip = x.atom("_NET_WM_STATE_SKIP_TASKBAR");
  return std::find(states->begin(), states->end(), skip) != states->end();
}

bool ontaskbar(const XConnection& x, Window window) {
  XWindowAttributes attributes;
  // Viewable means that the window and all its ancestors are mapped, so an unmapped window is not
  // listed.
  if (XGetWindowAttributes(x.display(), window, &attributes) == 0 ||
      attributes.map_state != IsViewable)
    return false;
  Window owner = None;
  // Nonzero as soon as the hint exists, whichever window it names.
  if (XGetTransientForHint(x.display(), window, &owner) != 0) return false;
  return hastitle(x, window) && !skipstaskbar(x, window);
}

}  // namespace

// Returns an empty list without a connection or when the window manager publishes no client list.
std::vector<WindowHandle> taskbarwindows(const XConnection& connection) {
  std::vector<WindowHandle> windows;
  if (!connection.connected()) return windows;
  const auto clients =
      connection.property32(connection.root(), connection.atom("_NET_CLIENT_LIST"));
  if (!clients) return windows;
  for (unsigned long client : *clients) {
    if (ontaskbar(connection, static_cast<Window>(client)))
      windows.push_back(static_cast<WindowHandle>(client));
  }
  return windows;
}

}  // namespace wl
