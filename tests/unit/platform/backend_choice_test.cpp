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
    SessionFacts session;
    Kind chosen;
    Kind desktop;  // where its windows live
  };
  const Case cases[] = {
      {"an X11 session", std::nullopt, {nullptr, "XFCE", true, true}, Kind::x11, Kind::x11},
      {"a Wayland session",
       std::nullopt,
       {"wayland-0", "sway", true, true},
       Kind::wayland,
       Kind::wayland},
      {"an empty WAYLAND_DISPLAY", std::nullopt, {"", nullptr, true, true}, Kind::x11, Kind::x11},
      {"a build without Wayland",
       std::nullopt,
       {"wayland-0", nullptr, false, true},
       Kind::x11,
       Kind::x11},
      {"X11 asked for in a Wayland session",
       Kind::x11,
       {"wayland-0", nullptr, true, true},
       Kind::x11,
       Kind::x11},
      {"Wayland asked for without WAYLAND_DISPLAY",
       Kind::wayland,
       {nullptr, nullptr, true, true},
       Kind::wayland,
       Kind::wayland},
      {"GNOME on Wayland",
       std::nullopt,
       {"wayland-0", "GNOME", true, true},
       Kind::ibus,
       Kind::wayland},
      {"Ubuntu's GNOME on Wayland",
       std::nullopt,
       {"wayland-0", "ubuntu:GNOME", true, true},
       Kind::ibus,
       Kind::wayland},
      {"GNOME on Wayland, a build without IBus",
       std::nullopt,
       {"wayland-0", "GNOME", true, false},
       Kind::wayland,
       Kind::wayland},
      {"GNOME's X11 session", std::nullopt, {nullptr, "GNOME", true, true}, Kind::x11, Kind::x11},
      {"a desktop whose name only holds GNOME",
       std::nullopt,
       {"wayland-0", "GNOME-Flashback-Like", true, true},
       Kind::wayland,
       Kind::wayland},
      {"IBus asked for on X11", Kind::ibus, {nullptr, "XFCE", true, true}, Kind::ibus, Kind::x11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choosebackend(c.asked, c.session), c.chosen) << c.what;
    EXPECT_EQ(desktopof(c.chosen, c.session), c.desktop) << c.what;
  }
  EXPECT_STREQ(qtplatformfor(Kind::wayland), "wayland");
  EXPECT_STREQ(qtplatformfor(Kind::x11), "xcb");
  EXPECT_EQ(backendnamed("x11"), Kind::x11);
  EXPECT_EQ(backendnamed("wayland"), Kind::wayland);
  EXPECT_EQ(backendnamed("ibus"), Kind::ibus);
  EXPECT_FALSE(backendnamed("X11"));
  EXPECT_FALSE(backendnamed(""));
}

}  // namespace
}  // namespace wl
