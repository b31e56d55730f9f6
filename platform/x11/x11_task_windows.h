#pragma once
// The windows a task bar shows: the top-level windows that the window
// manager lists (_NET_CLIENT_LIST) and that are viewable, have a title, are
// owned by no other window (WM_TRANSIENT_FOR) and do not ask to stay off the
// task bar (_NET_WM_STATE_SKIP_TASKBAR).

#include <vector>

#include "platform/windows.h"
#include "platform/x11/x_connection.h"

namespace wl {

std::vector<WindowHandle> taskbarwindows(const XConnection& connection);

}  // namespace wl
