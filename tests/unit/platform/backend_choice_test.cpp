// Which desktop backend the program runs on, and Qt's platform with it.

#include "platform/backend_choice.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(BackendChoice, TheOneAskedForElseTheSessionsWhereTheBuildHasIt) {
  using Kind = BackendKind;
  struct Case {
    const char* what;
    std::optional<Kind> asked;
    const char* waylanddisplay;
    bool waylandbuilt;
    Kind chosen;
  };
  const Case cases[] = {
      {"an X11 session", std::nullopt, nullptr, true, Kind::x11},
      {"a Wayland session", std::nullopt, "wayland-0", true, Kind::wayland},
      {"an empty WAYLAND_DISPLAY", std::nullopt, "", true, Kind::x11},
      {"a build without Wayland", std::nullopt, "wayland-0", false, Kind::x11},
      {"X11 asked for in a Wayland session", Kind::x11, "wayland-0", true, Kind::x11},
      {"Wayland asked for without WAYLAND_DISPLAY", Kind::wayland, nullptr, true, Kind::wayland},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choosebackend(c.asked, c.waylanddisplay, c.waylandbuilt), c.chosen) << c.what;
  }
  EXPECT_STREQ(qtplatformfor(Kind::wayland), "wayland");
  EXPECT_STREQ(qtplatformfor(Kind::x11), "xcb");
  EXPECT_EQ(backendnamed("x11"), Kind::x11);
  EXPECT_EQ(backendnamed("wayland"), Kind::wayland);
  EXPECT_FALSE(backendnamed("X11"));
  EXPECT_FALSE(backendnamed(""));
}

}  // namespace
}  // namespace wl
