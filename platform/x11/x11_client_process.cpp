#include "platform/x11/x11_client_process.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

namespace wl {
namespace {

// Client ids came with version 1.2 of the extension.
bool hasclientids(Display* display) {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  return XResQueryExtension(display, &event, &error) && XResQueryVersion(display, &major, &minor) &&
         (major > 1 || (major == 1 && minor >= 2));
}

}  // namespace

std::optional<ProcessId> clientprocess(const XConnection& connection, XId window) {
  Display* display = connection.display();
  // The server answers for the client a window id belongs to, even once the
  // window itself is gone.
  if (display == nullptr || !hasclientids(display) || !connection.exists(window)) {
    return std::nullopt;
  }
  XResClientIdSpec wanted{static_cast<XID>(window), XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* values = nullptr;
  if (XResQueryClientIds(display, 1, &wanted, &count, &values) != Success) return std::nullopt;
  std::optional<ProcessId> process;
  for (long i = 0; i < count && !process; ++i) {
    if (XResGetClientIdType(&values[i]) != XRES_CLIENT_ID_PID) continue;
    const pid_t pid = XResGetClientPid(&values[i]);
    if (pid > 0) process = static_cast<ProcessId>(pid);
  }
  XResClientIdsDestroy(count, values);
  return process;
}

}  // namespace wl
