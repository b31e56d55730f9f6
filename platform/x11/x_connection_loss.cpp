#include "platform/x11/x_connection_loss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>

namespace wl {
namespace {

std::atomic<XConnectionLostHandler> handler{nullptr};

int connectionlost(Display*) {
  if (const XConnectionLostHandler lost = handler.load()) lost();
  std::_Exit(EXIT_FAILURE);  // a handler that returns anyway ends the process here
}

}  // namespace

void reportxconnectionlost() {
  if (handler.load() != nullptr) connectionlost(nullptr);
}

void onxconnectionlost(XConnectionLostHandler lost) {
  handler = lost;
  XSetIOErrorHandler(connectionlost);
}

}  // namespace wl
