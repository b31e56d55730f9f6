/*
 * Opens and closes one display connection and wraps the few calls that other code needs without
 * Xlib's header. The shared error handler is installed before the display is opened, so failures
 * show up in return values.
 */
#include "platform/x11/x_connection.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <mutex>

namespace wl {
namespace {

// Xlib's default handler would exit the process; the value returned here is ignored.
int ignoreerror(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

void flushguiconnection() {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // False keeps the events already queued for the toolkit. Without an application, or on a
  // platform other than X11, nothing happens.
  if (x11 != nullptr && x11->display() != nullptr) XSync(x11->display(), False);
}

void installxerrorhandler() {
  static std::once_flag once;
  std::call_once(once, [] { XSetErrorHandler(ignoreerror); });
}

XConnection::XConnection() {
  installxerrorhandler();
  display_ = XOpenDisplay(nullptr);
}

XConnection::~XConnection() {
  if (display_) XCloseDisplay(display_);
}

XId XConnection::root() const {
  return DefaultRootWindow(display_);
}

XId XConnection::atom(const char* name) const {
  // False creates a missing atom, so a name unknown to the server still gets a value.
  return XInternAtom(display_, name, False);
}

std::optional<std::vector<unsigned long>> XConnection::property32(XId window, XId property) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Reads at most 1024 items; a longer property is cut there. A missing one reports format 0 and
  // gives nothing, while an empty one of format 32 gives an empty vector.
  const int status = XGetWindowProperty(display_, window, property, 0, 1024, False, AnyPropertyType,
                                        &type, &format, &count, &after, &data);
  if (status != Success || !data || format != 32) {
    if (data) XFree(data);
    return std::nullopt;
  }
  const auto* items = reinterpret_cast<const unsigned long*>(data);  // Xlib widens to long
  std::vector<unsigned long> values(items, items + count);
  XFree(data);
  return values;
}

bool XConnection::exists(XId window) const {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) != 0;
}

}  // namespace wl
