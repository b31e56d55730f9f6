// The tray icon's click rule on the virtual clock, and the icon's clicks as
// the toolkit reports them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "menus/tray_click_rule.h"
#include "menus/tray_icon.h"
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

// The icon with "Single click" showing the window and "Double click"
// switching monitoring; a stand-in for the toolkit's window of the icon.
struct Icon {
  CallLog calls;
  VirtualClock clock{calls};
  Options options;
  std::vector<std::string> performed;
  TrayIcon tray{clock, options,
                TrayIcon::Commands{[this] { performed.push_back("switch"); },
                                   [this] { performed.push_back("show"); },
                                   [this] { performed.push_back("exit"); }},
                nullptr};
  QWidget iconwindow;
  QWidget otherwindow;
  Icon() {
    tray.isiconwindow = [this](const QObject* object) { return object == &iconwindow; };
  }
  // A press as the toolkit reports it: an activation, or a double-click
  // event on the window it was pressed in.
  void activated(QSystemTrayIcon::ActivationReason reason) { emit tray.icon().activated(reason); }
  void doubleclickevent(QWidget& window, Qt::MouseButton button) {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(4, 4), QPointF(4, 4), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
  }
};

// The toolkit reports a second middle press within its double-click time as
// a double-click event only: it is the second click of the rule all the same.
TEST(TrayIcon, AMiddleDoubleClickPerformsTheDoubleClickAction) {
  Icon icon;
  icon.activated(QSystemTrayIcon::MiddleClick);
  icon.clock.advance(100);
  icon.doubleclickevent(icon.iconwindow, Qt::MiddleButton);
  icon.clock.advance(1000);
  EXPECT_EQ(icon.performed, std::vector<std::string>{"switch"});
}

TEST(TrayIcon, ALeftDoubleClickCountsOnceAndOtherWindowsNotAtAll) {
  struct Case {
    const char* what;
    QSystemTrayIcon::ActivationReason second;  // the toolkit's report of the second press
    bool middleevent;                          // a middle double-click event follows
    bool onicon;                               // ... on the icon's window
    std::vector<std::string> performed;
  };
  const Case cases[] = {
      {"left double click", QSystemTrayIcon::DoubleClick, false, false, {"switch"}},
      {"left double click with its event", QSystemTrayIcon::DoubleClick, false, true, {"switch"}},
      {"middle double click elsewhere", QSystemTrayIcon::Unknown, true, false, {"show"}},
  };
  for (const Case& c : cases) {
    Icon icon;
    icon.activated(QSystemTrayIcon::Trigger);
    icon.clock.advance(100);
    if (c.second != QSystemTrayIcon::Unknown) icon.activated(c.second);
    QWidget& window = c.onicon ? icon.iconwindow : icon.otherwindow;
    icon.doubleclickevent(window, c.middleevent ? Qt::MiddleButton : Qt::LeftButton);
    icon.clock.advance(1000);
    EXPECT_EQ(icon.performed, c.performed) << c.what;
  }
}

}  // namespace
}  // namespace wl
