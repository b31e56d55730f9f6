#include "hooks/mouse_events.h"

#include <gtest/gtest.h>

#include "hooks/mouse_hook.h"

namespace wl {
namespace {

using namespace std::chrono_literals;
using Clock = MouseMessages::Clock;

TEST(MouseMessages, ButtonsGiveTheirMessages) {
  struct Case {
    int button;
    bool pressed;
    std::optional<std::int64_t> message;
  };
  const Case cases[] = {
      {1, true, kLeftButtonDown}, {1, false, kLeftButtonUp},    {3, true, kRightButtonDown},
      {3, false, kRightButtonUp}, {2, true, kMiddleButtonDown}, {2, false, kMiddleButtonUp},
      {4, true, kMouseWheel},     {5, true, kMouseWheel},       {5, false, std::nullopt},
      {8, true, std::nullopt},
  };
  const auto start = Clock::now();
  for (const auto& c : cases) {
    MouseMessages messages(50ms, 500ms);
    EXPECT_EQ(messages.button(c.button, c.pressed, start), c.message) << "button " << c.button;
  }
}

TEST(MouseMessages, SecondLeftPressWithinTheTimeIsADoubleClick) {
  MouseMessages messages(50ms, 500ms);
  const auto t = Clock::now();
  EXPECT_EQ(messages.button(1, true, t), kLeftButtonDown);
  EXPECT_EQ(messages.button(1, false, t + 50ms), kLeftButtonUp);
  EXPECT_EQ(messages.button(1, true, t + 400ms), kLeftButtonDoubleClick);
  EXPECT_EQ(messages.button(1, true, t + 600ms), kLeftButtonDown);   // a third press starts anew
  EXPECT_EQ(messages.button(1, true, t + 1200ms), kLeftButtonDown);  // too late for a pair
}

TEST(MouseMessages, MovesAreCoalescedAndTheLastIsNeverLost) {
  MouseMessages messages(50ms, 500ms);
  const auto t = Clock::now();
  EXPECT_EQ(messages.deadline(), Clock::time_point::max());
  EXPECT_TRUE(messages.move(t));  // the first move goes at once
  EXPECT_FALSE(messages.move(t + 10ms));
  EXPECT_FALSE(messages.move(t + 20ms));
  EXPECT_EQ(messages.deadline(), t + 50ms);
  EXPECT_FALSE(messages.due(t + 49ms));
  EXPECT_TRUE(messages.due(t + 50ms));  // the held-back moves become one
  EXPECT_FALSE(messages.due(t + 200ms));
  EXPECT_EQ(messages.deadline(), Clock::time_point::max());
  EXPECT_TRUE(messages.move(t + 200ms));  // a pause lets the next move through at once
}

}  // namespace
}  // namespace wl
