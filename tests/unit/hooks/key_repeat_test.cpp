// The autorepeat the keyboard hook reports for a held key: which key repeats,
// from when, and when it stops.

#include "hooks/key_repeat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wl {
namespace {

constexpr std::uint32_t kX = 53, kY = 29, kShift = 50;

RepeatSettings settings(std::uint32_t delay = 500, std::uint32_t interval = 100) {
  RepeatSettings result;
  result.enabled = true;
  result.delay = delay;
  result.interval = interval;
  result.repeatingkeys.set();
  result.repeatingkeys.reset(kShift);  // modifiers do not repeat
  return result;
}

struct Step {
  enum Kind { press, release } kind;
  std::uint32_t keycode;
  std::uint32_t time;
};

struct RepeatCase {
  std::string name;
  RepeatSettings settings;
  std::vector<Step> steps;
  std::uint32_t until;  // repeats are collected up to this time
  std::vector<std::pair<std::uint32_t, std::uint32_t>> repeats;  // key, time
};

std::ostream& operator<<(std::ostream& out, const RepeatCase& c) {
  return out << c.name;
}

// Steps and repeats are merged as the hook merges them: before each step the
// repeats that came before it.
std::vector<std::pair<std::uint32_t, std::uint32_t>> run(const RepeatCase& c) {
  KeyRepeat repeat;
  repeat.setsettings(c.settings);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> repeats;
  auto collect = [&](std::uint32_t time) {
    while (const auto due = repeat.takebefore(time)) repeats.emplace_back(due->keycode, due->time);
  };
  for (const Step& step : c.steps) {
    collect(step.time);
    if (step.kind == Step::press) {
      repeat.press(step.keycode, step.time);
    } else {
      repeat.release(step.keycode);
    }
  }
  collect(c.until);
  return repeats;
}

class KeyRepeatCases : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(KeyRepeatCases, RepeatAsTheServerDoes) {
  EXPECT_EQ(run(GetParam()), GetParam().repeats);
}

RepeatSettings off() {
  RepeatSettings result = settings();
  result.enabled = false;
  return result;
}

RepeatSettings xnotrepeating() {
  RepeatSettings result = settings();
  result.repeatingkeys.reset(kX);
  return result;
}

const RepeatCase kCases[] = {
    {"HeldKeyRepeatsAfterTheDelayAtTheInterval",
     settings(),
     {{Step::press, kX, 1000}, {Step::release, kX, 1750}},
     3000,
     {{kX, 1500}, {kX, 1600}, {kX, 1700}}},
    {"ReleaseAtTheRepeatsOwnMillisecondComesFirst",
     settings(),
     {{Step::press, kX, 1000}, {Step::release, kX, 1600}},
     3000,
     {{kX, 1500}}},
    {"ShortPressDoesNotRepeat",
     settings(),
     {{Step::press, kX, 0}, {Step::release, kX, 80}},
     3000,
     {}},
    {"ANewKeyTakesOver",
     settings(),
     {{Step::press, kX, 0},
      {Step::press, kY, 650},
      {Step::release, kX, 700},
      {Step::release, kY, 1300}},
     3000,
     {{kX, 500}, {kX, 600}, {kY, 1150}, {kY, 1250}}},
    {"AModifierLeavesTheHeldKeyRepeating",
     settings(),
     {{Step::press, kX, 0}, {Step::press, kShift, 550}, {Step::release, kX, 720}},
     3000,
     {{kX, 500}, {kX, 600}, {kX, 700}}},
    {"ReleasingAnotherKeyDoesNotStopIt",
     settings(),
     {{Step::press, kY, 0}, {Step::press, kX, 10}, {Step::release, kY, 20}},
     720,
     {{kX, 510}, {kX, 610}, {kX, 710}}},
    {"StillHeldRepeatsUpToNow",
     settings(),
     {{Step::press, kX, 0}},
     801,
     {{kX, 500}, {kX, 600}, {kX, 700}, {kX, 800}}},
    {"RepetitionSwitchedOff", off(), {{Step::press, kX, 0}}, 3000, {}},
    {"KeyThatDoesNotRepeat", xnotrepeating(), {{Step::press, kX, 0}}, 3000, {}},
    {"ServerTimeWrapsAround",
     settings(),
     {{Step::press, kX, 0xFFFFFF00u}, {Step::release, kX, 0x00000200u}},
     0x00000400u,
     {{kX, 0xFFFFFF00u + 500}, {kX, 0xFFFFFF00u + 600}, {kX, 0xFFFFFF00u + 700}}},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyRepeatCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(KeyRepeat, SwitchingRepetitionOffStopsTheHeldKey) {
  KeyRepeat repeat;
  repeat.setsettings(settings());
  repeat.press(kX, 0);
  ASSERT_TRUE(repeat.next());
  repeat.setsettings(off());
  EXPECT_FALSE(repeat.next());
  EXPECT_FALSE(repeat.takebefore(5000));
}

}  // namespace
}  // namespace wl
