// The tray icon's click rule on the virtual clock.

#include <gtest/gtest.h>

#include "app/tray_click_rule.h"
#include "platform/fake/call_log.h"
#include "platform/fake/virtual_clock.h"

namespace wl {
namespace {

struct Clicks {
  CallLog calls;
  VirtualClock clock{calls};
  std::vector<std::pair<std::int64_t, int>> performed;  // (time, action)
  // The defaults: single click shows the window, double click switches
  // monitoring, right click pops up the menu.
  TrayClickRule rule{clock,
                     {[] { return 1; }, [] { return 0; }, [] { return 2; }},
                     [this](int action) { performed.emplace_back(clock.tickcount(), action); }};
};

TEST(TrayClickRule, OneClickActsAfter250Milliseconds) {
  Clicks clicks;
  clicks.rule.released(TrayButton::Left);
  clicks.clock.advance(249);
  EXPECT_TRUE(clicks.performed.empty());
  clicks.clock.advance(1);
  ASSERT_EQ(clicks.performed.size(), 1u);
  EXPECT_EQ(clicks.performed[0], (std::pair<std::int64_t, int>{250, 1}));
  EXPECT_FALSE(clicks.rule.clickpending());
}

TEST(TrayClickRule, ASecondReleaseWithinTheWaitIsOneDoubleClick) {
  for (TrayButton second : {TrayButton::Left, TrayButton::Middle}) {
    Clicks clicks;
    clicks.rule.released(TrayButton::Left);
    clicks.clock.advance(200);
    clicks.rule.released(second);
    clicks.clock.advance(1000);
    ASSERT_EQ(clicks.performed.size(), 1u);
    EXPECT_EQ(clicks.performed[0], (std::pair<std::int64_t, int>{200, 0}));
  }
}

TEST(TrayClickRule, RightClickActsAtOnceAndLeavesAPendingClick) {
  Clicks clicks;
  clicks.rule.released(TrayButton::Left);
  clicks.rule.released(TrayButton::Right);
  EXPECT_EQ(clicks.performed, (std::vector<std::pair<std::int64_t, int>>{{0, 2}}));
  EXPECT_TRUE(clicks.rule.clickpending());
  clicks.clock.advance(250);
  EXPECT_EQ(clicks.performed.back(), (std::pair<std::int64_t, int>{250, 1}));
}

TEST(TrayClickRule, ReleasesAfterTheWaitAreTwoSingleClicks) {
  Clicks clicks;
  clicks.rule.released(TrayButton::Middle);
  clicks.clock.advance(300);
  clicks.rule.released(TrayButton::Left);
  clicks.clock.advance(300);
  EXPECT_EQ(clicks.performed, (std::vector<std::pair<std::int64_t, int>>{{250, 1}, {550, 1}}));
}

}  // namespace
}  // namespace wl
