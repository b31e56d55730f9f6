/*
 * Asks the X server about a window by its id. Each query opens its own connection and closes it on
 * return, so the answer comes from the server and not from the toolkit's own state. Without a
 * display the result is an empty list or 0.
 */
#include "tests/gui/x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace wl::test {

namespace {

// A connection of the test's own for each look, as the desktop's tools have.
using Connection = std::unique_ptr<Display, int (*)(Display*)>;
Connection connection() {
  return Connection(XOpenDisplay(nullptr), &XCloseDisplay);
}

}  // namespace

std::vector<std::string> windowtypes(unsigned long window) {
  const Connection open = connection();
  Display* display = open.get();
  std::vector<std::string> names;
  if (display == nullptr) return names;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  // The length counts 32-bit units, so at most 32 atoms are read.
  if (XGetWindowProperty(display, window, property, 0, 32, False, XA_ATOM, &type, &format, &count,
                         &after, &data) != Success)
    return names;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  // Xlib returns format 32 data as an array of longs, which matches Atom; other formats give no
  // names.
  for (unsigned long i = 0; i < count && format == 32; ++i) {
    char* name = XGetAtomName(display, atoms[i]);
    names.emplace_back(name != nullptr ? name : "");
    if (name != nullptr) XFree(name);
  }
  if (data != nullptr) XFree(data);
  return names;
}

unsigned long transientfor(unsigned long window) {
  const Connection open = connection();
  Display* display = open.get();
  Window owner = 0;
  if (display == nullptr || !XGetTransientForHint(display, window, &owner)) return 0;
  return owner;
}

}  // namespace wl::test
