// wlkeyboardgrabbed: exits 0 when a client holds the keyboard grabbed (a popup
// menu that has taken the keyboard), 1 when not, 2 without a display.
//
// The probe grabs and lets go in one batch of requests, so that a grab the
// menu asks for meanwhile finds the keyboard free.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return 2;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_grab_keyboard_cookie_t cookie = xcb_grab_keyboard(
      connection, 0, screen->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
  xcb_flush(connection);
  std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> reply(
      xcb_grab_keyboard_reply(connection, cookie, nullptr), &std::free);
  const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
  xcb_disconnect(connection);
  return grabbed ? 0 : 1;
}
