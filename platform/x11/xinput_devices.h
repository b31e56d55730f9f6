#pragma once
// XInput 2 and the XTEST devices, for every connection that reads the user's
// input: the program's keyboard hold and the hook libraries. Linked into the
// hook libraries too, so it needs nothing but Xlib and libXi.

#include <optional>

struct _XDisplay;

namespace wl {

// The major opcode of XInput, when the server has version 2.2 of it.
std::optional<int> xinput2opcode(_XDisplay* display);

// True for one of the server's XTEST devices, where synthetic input comes
// from (its "XTEST Device" property is set).
bool isxtestdevice(_XDisplay* display, int deviceid);

}  // namespace wl
