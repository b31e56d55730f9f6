// The bookkeeping of the compositor's toplevels: which is the foreground
// window while the batches of two toplevels cross, and what a task bar shows.

#include "platform/wayland/toplevel_list.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

Toplevel shown(std::string appid, bool activated = false) {
  return Toplevel{std::move(appid), "title", activated, false};
}

TEST(ToplevelList, TheToplevelActivatedLastIsTheForeground) {
  ToplevelList list;
  EXPECT_EQ(list.foreground(), kNoWindow);
  list.update(1, shown("foot", true));
  list.update(2, shown("firefox"));
  EXPECT_EQ(list.foreground(), 1);
  // The new one's batch comes before the old one's: both say activated.
  list.update(2, shown("firefox", true));
  EXPECT_EQ(list.foreground(), 2);
  // A batch that repeats the old state (a title change) does not take it back.
  list.update(1, Toplevel{"foot", "new title", true, false});
  EXPECT_EQ(list.foreground(), 2);
  // The new one closes before the old one's batch: the old one is left.
  list.remove(2);
  EXPECT_EQ(list.foreground(), 1);
  list.update(1, shown("foot"));
  EXPECT_EQ(list.foreground(), kNoWindow);
}

TEST(ToplevelList, ReactivatingAnOlderToplevelMakesItTheForeground) {
  ToplevelList list;
  list.update(1, shown("foot", true));
  list.update(2, shown("firefox", true));
  list.update(1, shown("foot"));
  list.update(1, shown("foot", true));
  EXPECT_EQ(list.foreground(), 1);
}

TEST(ToplevelList, TheTaskBarShowsToplevelsInTheirOrderWithoutDialogs) {
  ToplevelList list;
  list.update(3, shown("foot"));
  list.update(1, shown("firefox"));
  list.update(2, Toplevel{"firefox", "Save As", false, true});
  list.update(4, shown("gedit"));
  list.update(3, shown("foot", true));  // an update keeps the place
  list.remove(4);
  EXPECT_EQ(list.taskbar(), (std::vector<WindowHandle>{3, 1}));
  ASSERT_TRUE(list.find(2));
  EXPECT_EQ(list.find(2)->appid, "firefox");
  EXPECT_FALSE(list.find(4)) << "closed";
}

TEST(ToplevelList, ClearingForgetsEveryToplevel) {
  ToplevelList list;
  list.update(1, shown("foot", true));
  list.clear();
  EXPECT_EQ(list.foreground(), kNoWindow);
  EXPECT_TRUE(list.taskbar().empty());
  EXPECT_FALSE(list.find(1));
}

}  // namespace
}  // namespace wl
