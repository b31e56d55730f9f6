#pragma once
// The process of the X client that created a window, asked of the X server
// itself (the X Resource extension): for the programs whose windows carry no
// _NET_WM_PID. Known for clients on this machine only.

#include <optional>

#include "platform/windows.h"
#include "platform/x11/x_connection.h"

namespace wl {

std::optional<ProcessId> clientprocess(const XConnection& connection, XId window);

}  // namespace wl
