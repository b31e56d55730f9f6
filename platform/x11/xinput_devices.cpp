/*
 * Answers two questions over a connection that the caller owns: under which opcode XInput's events
 * arrive, and whether a device's XTEST property is set.
 */
#include "platform/x11/xinput_devices.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace wl {

std::optional<int> xinput2opcode(Display* display) {
  int opcode = 0;
  int firstevent = 0;
  int firsterror = 0;
  int major = 2;
  int minor = 2;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &firstevent, &firsterror) ||
      XIQueryVersion(display, &major, &minor) != Success) {
    return std::nullopt;
  }
  return opcode;
}

bool isxtestdevice(Display* display, int deviceid) {
  const Atom property = XInternAtom(display, "XTEST Device", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The length of 1 counts 32-bit units, which is enough for the one byte tested here.
  const bool xtest = XIGetProperty(display, deviceid, property, 0, 1, False, AnyPropertyType, &type,
                                   &format, &items, &after, &data) == Success &&
                     data && format == 8 && items > 0 && data[0] != 0;
  // Xlib may hand back data even when the format test fails, so it is freed whatever the result.
  if (data) XFree(data);
  return xtest;
}

}  // namespace wl
