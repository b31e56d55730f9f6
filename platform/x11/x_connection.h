#pragma once
// A connection to the X display for one thread, with the property reads the
// desktop services need. X errors (a window that vanished) never end the
// program: they make the call that caused them fail. This header stays free
// of Xlib, whose macros clash with Qt's names.

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace wl {

using XId = unsigned long;  // an X window or atom

// Installs the program's X error handler (once, before any thread uses Xlib);
// the first connection installs it too.
void installxerrorhandler();

// Sends what the GUI toolkit's own X connection has queued and waits until
// the server has carried it out.
void flushguiconnection();

class XConnection {
 public:
  XConnection();  // the display of $DISPLAY
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  bool connected() const { return display_ != nullptr; }
  // The server has gone: the connection is dropped without a word to it
  // (closing it would write to the server) and is no longer connected.
  void abandon() { display_ = nullptr; }
  _XDisplay* display() const { return display_; }
  XId root() const;
  XId atom(const char* name) const;

  // The 32-bit items of a property (windows, cardinals, atoms); nothing when
  // the window or the property is missing.
  std::optional<std::vector<unsigned long>> property32(XId window, XId property) const;
  // True when `window` still exists.
  bool exists(XId window) const;

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace wl
