// The task bar's windows on a private Xvfb, with the window manager's client
// list written by the test.

#include "platform/x11/x11_task_windows.h"

#include <gtest/gtest.h>

#include "../hooks/private_display.h"

// After GoogleTest: Xlib's macros (None) clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wl {
namespace {

// The fixture holds one X connection that both makes the windows and is handed to taskbarwindows,
// so a test writes the client list itself and then reads back what the listing makes of it.
class X11TaskWindowsTest : public test::PrivateDisplayTest {
 protected:
  void SetUp() override {
    test::PrivateDisplayTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // before it uses the connection.
    if (IsSkipped()) return;
    display_ = connection_.display();
  }

  Window window(const char* title, bool mapped = true) {
    const Window made = XCreateSimpleWindow(display_, connection_.root(), 0, 0, 50, 50, 0, 0, 0);
    if (title != nullptr) XStoreName(display_, made, title);
    if (mapped) XMapWindow(display_, made);
    return made;
  }
  // Xlib takes format 32 data as an array of C longs, even where a long has 64 bits, so the values
  // must be unsigned long and not a 32-bit type.
  void setatoms(Window target, const char* property, std::vector<unsigned long> values,
                Atom type = XA_ATOM) {
    XChangeProperty(display_, target, connection_.atom(property), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
  }
  void clientlist(std::vector<unsigned long> windows) {
    setatoms(connection_.root(), "_NET_CLIENT_LIST", std::move(windows), XA_WINDOW);
    // Waits until the server has handled all requests so far, so the windows and the list are in
    // place before the code under test looks.
    XSync(display_, False);
  }

  XConnection connection_;
  // Taken from connection_ in SetUp; null until then and in a skipped test.
  Display* display_ = nullptr;
};

// The first two windows qualify, one by each kind of title. Each later one in the list fails a
// single condition, so a wrong extra entry points at the check that let it through.
TEST_F(X11TaskWindowsTest, ListsViewableTitledUnownedWindowsThatShowOnTheTaskBar) {
  const Window titled = window("Editor");
  const Window utf8title = window(nullptr);
  const std::string name = "Grüße";
  XChangeProperty(display_, utf8title, connection_.atom("_NET_WM_NAME"),
                  connection_.atom("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name.data()),
                  static_cast<int>(name.size()));
  const Window unmapped = window("Hidden", false);
  const Window untitled = window(nullptr);
  const Window owned = window("Dialog");
  XSetTransientForHint(display_, owned, titled);
  const Window skipping = window("Panel applet");
  setatoms(
      skipping, "_NET_WM_STATE",
      {connection_.atom("_NET_WM_STATE_ABOVE"), connection_.atom("_NET_WM_STATE_SKIP_TASKBAR")});
  // Its id stays in the client list after the window is destroyed, so the listing has to get past
  // an id that no longer names a window.
  const Window gone = window("Gone");
  window("Not managed");  // mapped and titled, but not in the window manager's list
  clientlist({titled, utf8title, unmapped, untitled, owned, skipping, gone});
  XDestroyWindow(display_, gone);
  XSync(display_, False);

  // Comparing whole vectors also checks the order, which is that of the client list.
  EXPECT_EQ(taskbarwindows(connection_),
            (std::vector<WindowHandle>{static_cast<WindowHandle>(titled),
                                       static_cast<WindowHandle>(utf8title)}));
}

TEST_F(X11TaskWindowsTest, NoClientListNoWindows) {
  window("Editor");
  // The mapped, titled window is still there, so an empty result can only come from the absent
  // list.
  XDeleteProperty(display_, connection_.root(), connection_.atom("_NET_CLIENT_LIST"));
  XSync(display_, False);
  EXPECT_TRUE(taskbarwindows(connection_).empty());
}

}  // namespace
}  // namespace wl
