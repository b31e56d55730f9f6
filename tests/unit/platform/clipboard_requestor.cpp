#include "clipboard_requestor.h"

#include <X11/Xlib.h>

namespace wl::test {

unsigned long fetchclipboardasnewclient() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False),
                    XInternAtom(display, "UTF8_STRING", False), XInternAtom(display, "GOT", False),
                    window, CurrentTime);
  XEvent event;
  XIfEvent(
      display, &event,
      [](Display*, XEvent* candidate, XPointer) -> Bool {
        return candidate->type == SelectionNotify;
      },
      nullptr);
  XCloseDisplay(display);
  return window;
}

}  // namespace wl::test
