/*
 * Plays the owner's side of X selections for tests. The constructor opens the connection, own()
 * claims a selection, and start() begins the loop that passes events to the handler. The handler
 * replies through answer() or refuse(), which both end in notify().
 */
#include "test_x_client.h"

#include <X11/Xatom.h>
#include <poll.h>

#include "platform/x11/x11_selection_owner.h"

namespace wl::test {

TestXClient::TestXClient(Handler handler) : handler_(std::move(handler)) {
  display_ = XOpenDisplay(nullptr);
  // Without an X server display() stays null, and own() and start() must not be called.
  if (!display_) return;
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display_, window_, PropertyChangeMask);
  XFlush(display_);
}

TestXClient::~TestXClient() {
  stopping_ = true;
  // The thread uses the connection until it ends, so the join comes before closing.
  if (thread_.joinable()) thread_.join();
  if (display_) XCloseDisplay(display_);
}

bool TestXClient::own(const char* selection) {
  const Atom atom = this->atom(selection);
  XSetSelectionOwner(display_, atom, window_, CurrentTime);
  // XSetSelectionOwner returns no outcome, so the server is asked who owns it now.
  return XGetSelectionOwner(display_, atom) == window_;
}

void TestXClient::start() {
  thread_ = std::thread([this] { run(); });
}

void TestXClient::run() {
  while (!stopping_) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      handler_(*this, event);
    }
    pollfd wait{ConnectionNumber(display_), POLLIN, 0};
    // The 20 ms limit lets the loop notice `stopping_` when no events come.
    poll(&wait, 1, 20);
  }
}

void TestXClient::notify(const XSelectionRequestEvent& request, Atom target, Atom property) {
  sendselectionnotify(display_, request, target, property);
}

void TestXClient::answer(const XSelectionRequestEvent& request, Atom type,
                         const std::string& data) {
  const bool atoms = type == XA_ATOM;
  // Xlib takes format 32 data as an array of long, so the count is in longs, not bytes.
  XChangeProperty(display_, request.requestor, request.property, type, atoms ? 32 : 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                  static_cast<int>(atoms ? data.size() / sizeof(long) : data.size()));
  notify(request, request.target, request.property);
}

void TestXClient::refuse(const XSelectionRequestEvent& request) {
  notify(request, request.target, None);
}

std::vector<long> atomlist(TestXClient& client, const std::vector<std::string>& names) {
  std::vector<long> atoms;
  for (const std::string& name : names)
    atoms.push_back(static_cast<long>(client.atom(name.c_str())));
  return atoms;
}

}  // namespace wl::test
