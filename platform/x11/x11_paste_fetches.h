#pragma once
// The fetches of the clipboard's text, as the clipboard tells them, by the
// X client that asked: a window and the window that asked belong to one
// program when their ids share the client bits of the server's resource ids.

#include "platform/selection/observed_paste_fetches.h"
#include "platform/x11/x_connection.h"

namespace wl {

class X11PasteFetches : public ObservedPasteFetches {
 public:
  // Observes `clipboard`; `connection` tells the resource-id layout.
  X11PasteFetches(Clipboard& clipboard, const XConnection& connection);
};

}  // namespace wl
