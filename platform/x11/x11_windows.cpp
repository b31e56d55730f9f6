/*
 * Answers questions about top-level windows from their properties and keeps the answers for the
 * active window, which is asked about most often. The query methods first call foregroundwindow(),
 * which reads waiting notices and empties active_ when the active window has changed; only then
 * may they use or fill its fields. Answers about other windows are fetched afresh each time.
 */
#include "platform/x11/x11_windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <filesystem>
#include <string>

#include "platform/x11/x11_client_process.h"

namespace wl {

X11Windows::X11Windows(XConnection& connection) : x_(connection) {
  if (!x_.connected()) return;
  activeatom_ = x_.atom("_NET_ACTIVE_WINDOW");
  // Selected before the first read of the property, so a change after that read produces a notice.
  XSelectInput(x_.display(), x_.root(), PropertyChangeMask);
}

// Asked at every key: the connection is read only when notices have come
// (one poll costs less than Xlib's attempts to read).
void X11Windows::followactivewindow() {
  pollfd readable{ConnectionNumber(x_.display()), POLLIN, 0};
  // Even with nothing on the socket, Xlib's own queue must be checked: waiting for the reply to an
  // earlier property read may have put notices there.
  const int mode = poll(&readable, 1, 0) > 0 ? QueuedAfterReading : QueuedAlready;
  while (XEventsQueued(x_.display(), mode) > 0) {
    XEvent event;
    XNextEvent(x_.display(), &event);
    // Forgets the window together with its process, type and class names, so none of them can be
    // attributed to its successor.
    if (event.type == PropertyNotify && event.xproperty.atom == activeatom_) active_ = {};
  }
  if (active_.valid) return;
  const auto active = x_.property32(x_.root(), activeatom_);
  // Set even when the property is missing or empty: "no active window" is kept as well, until the
  // next notice.
  active_.valid = true;
  active_.window = active && !active->empty() && (*active)[0] != 0
                       ? static_cast<WindowHandle>((*active)[0])
                       : kNoWindow;
}

WindowHandle X11Windows::foregroundwindow() {
  if (!x_.connected()) return kNoWindow;
  followactivewindow();
  return active_.window;
}

std::optional<ProcessId> X11Windows::windowprocess(WindowHandle window) {
  if (!x_.connected() || window == kNoWindow) return std::nullopt;
  const bool isactive = window == foregroundwindow();
  // The outer optional says whether the process was looked up, the inner one whether it was found,
  // so a failed lookup is not repeated for the same active window.
  if (isactive && active_.process) return *active_.process;
  std::optional<ProcessId> process;
  const auto pid = x_.property32(static_cast<Window>(window), x_.atom("_NET_WM_PID"));
  if (pid && !pid->empty()) {
    process = static_cast<ProcessId>((*pid)[0]);
  } else {
    // Tk programs and several older ones set no _NET_WM_PID: the server knows
    // which local client made the window.
    process = clientprocess(x_, static_cast<Window>(window));
  }
  if (isactive) active_.process = process;
  return process;
}

// True means only that the request was sent; the window manager decides whether to activate the
// window.
bool X11Windows::setforegroundwindow(WindowHandle window) {
  if (!x_.connected() || window == kNoWindow || window <= 0) return false;
  const auto target = static_cast<Window>(window);
  if (!x_.exists(target)) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = x_.atom("_NET_ACTIVE_WINDOW");
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // source: a pager, on the user's behalf
  event.xclient.data.l[1] = CurrentTime;
  // Sent to the root window with these masks because the window manager listens there for
  // substructure events; the target itself is named inside the message.
  const Status sent = XSendEvent(x_.display(), x_.root(), False,
                                 SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x_.display());
  if (sent == 0) {
    if (failurelog_)
      failurelog_("Cannot send the activation request for window " + std::to_string(window) + ".");
    return false;
  }
  return true;
}

bool X11Windows::isdesktoporpanel(WindowHandle window) {
  if (!x_.connected() || window == kNoWindow) return false;
  const bool isactive = window == foregroundwindow();
  if (isactive && active_.desktoporpanel) return *active_.desktoporpanel;
  bool found = false;
  if (const auto types =
          x_.property32(static_cast<Window>(window), x_.atom("_NET_WM_WINDOW_TYPE"))) {
    const Atom desktop = x_.atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    const Atom dock = x_.atom("_NET_WM_WINDOW_TYPE_DOCK");
    // The property may list several types in order of preference; one match anywhere is enough.
    for (unsigned long type : *types) found = found || type == desktop || type == dock;
  }
  if (isactive) active_.desktoporpanel = found;
  return found;
}

// The instance name comes first, then the class name. A window without the hint gives an empty
// list, which is also kept if the window is active.
std::vector<std::string> X11Windows::windowclass(WindowHandle window) {
  if (!x_.connected() || window == kNoWindow || window <= 0) return {};
  const bool isactive = window == foregroundwindow();
  if (isactive && active_.classnames) return *active_.classnames;
  std::vector<std::string> names;
  XClassHint hint{};
  if (XGetClassHint(x_.display(), static_cast<Window>(window), &hint)) {
    for (const char* name : {hint.res_name, hint.res_class}) {
      if (name) names.emplace_back(name);
    }
    // Xlib allocated both strings; they are freed only after being copied into `names`.
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
  }
  if (isactive) active_.classnames = names;
  return names;
}

}  // namespace wl
