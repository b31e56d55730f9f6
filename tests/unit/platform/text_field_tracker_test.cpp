// Which states of the focused text field end the word the user is typing.

#include "platform/wayland/text_field_tracker.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using Clock = TextFieldTracker::Clock;
using std::chrono::milliseconds;

constexpr std::uint32_t kCauseInputMethod = 0;
constexpr std::uint32_t kCauseOther = 1;

// One state told, `sentbefore` the program's last key or text relative to
// the previous state's done (negative: before it, positive: after).
struct Step {
  bool activate = false;
  bool deactivate = false;
  const char* text = nullptr;  // no surrounding text told
  std::uint32_t cursor = 0;
  std::uint32_t cause = kCauseOther;
  int keyafterprevious = -1;  // ms after the previous done that a key went out; -1 none since
  bool ends = false;
};

struct TrackerCase {
  const char* name;
  std::vector<Step> steps;
};

const TrackerCase kCases[] = {
    {"TheFirstFocusEndsTheWord", {{.activate = true, .ends = true}}},
    {"TypingThatMovesTheCaretKeepsIt",
     {{.activate = true, .text = "", .ends = true},
      {.text = "s", .cursor = 1, .keyafterprevious = 2},
      {.text = "si", .cursor = 2, .keyafterprevious = 2},
      {.text = "sig", .cursor = 3, .keyafterprevious = 2}}},
    {"ACaretThatMovesWithoutAKeyEndsIt",
     {{.activate = true, .text = "hello", .cursor = 5, .ends = true},
      {.text = "hello", .cursor = 2, .ends = true}}},
    {"TextThatChangesWithoutAKeyEndsIt",
     {{.activate = true, .text = "hello", .cursor = 5, .ends = true},
      {.text = "hello world", .cursor = 5, .ends = true}}},
    {"TheInputMethodsOwnCommitKeepsIt",
     {{.activate = true, .text = "sig", .cursor = 3, .ends = true},
      {.text = "Kind regards", .cursor = 12, .cause = kCauseInputMethod}}},
    {"TheSameStateToldAgainKeepsIt",
     {{.activate = true, .text = "sig", .cursor = 3, .ends = true}, {.text = "sig", .cursor = 3}}},
    {"AFieldThatTellsNoTextChangesNothing",
     {{.activate = true, .ends = true}, {}, {.text = "abc", .cursor = 3}, {}}},
    {"AFieldThatTellsNoTextEndsItWhenItHasTheFocusAgain",
     {{.activate = true, .ends = true}, {.deactivate = true}, {.activate = true, .ends = true}}},
    {"TheSameTextAndCaretAfterLettingGoKeepIt",
     {{.activate = true, .text = "mlt", .cursor = 3, .ends = true},
      {.deactivate = true},
      {.activate = true, .text = "mlt", .cursor = 3}}},
    {"AnotherCaretAfterLettingGoEndsIt",
     {{.activate = true, .text = "mlt", .cursor = 3, .ends = true},
      {.deactivate = true},
      {.activate = true, .text = "mlt", .cursor = 1, .ends = true}}},
    {"AnotherFieldTakingTheFocusEndsIt",
     {{.activate = true, .text = "a", .cursor = 1, .ends = true},
      {.activate = true, .deactivate = true, .text = "b", .cursor = 1, .ends = true}}},
    {"AFieldThatEnablesAgainAfterEachKeyKeepsIt",
     {{.activate = true, .text = "", .ends = true},
      {.activate = true, .text = "s", .cursor = 1, .keyafterprevious = 2},
      {.activate = true, .text = "s", .cursor = 1}}},

};

class Tracker : public ::testing::TestWithParam<TrackerCase> {};

TEST_P(Tracker, EndsTheWordOnlyWhereTheFieldChangedUnderIt) {
  TextFieldTracker tracker;
  Clock::time_point now{milliseconds(1000)};
  Clock::time_point lastsent{};
  int index = 0;
  for (const Step& step : GetParam().steps) {
    if (step.keyafterprevious >= 0) lastsent = now + milliseconds(step.keyafterprevious);
    now += milliseconds(10);
    if (step.deactivate) tracker.deactivate();  // the old field first, as the compositor tells
    if (step.activate) tracker.activate();
    if (step.text != nullptr) {
      tracker.surroundingtext(step.text, step.cursor, step.cursor);
      tracker.textchangecause(step.cause);
    }
    EXPECT_EQ(tracker.done(now, lastsent), step.ends) << "state " << index;
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(States, Tracker, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes the trigger takes before the caret, for the field's own deletion.
TEST(TextFieldTrackerBytes, CountsWholeCharactersBeforeTheCaretOrNothing) {
  TextFieldTracker tracker;
  EXPECT_EQ(tracker.bytesbeforecaret(1), std::nullopt) << "nothing told yet";
  tracker.activate();
  tracker.surroundingtext("x grüß| y", 9, 9);  // the caret after "grüß|"
  tracker.done(Clock::time_point{}, Clock::time_point{});
  EXPECT_EQ(tracker.bytesbeforecaret(0), 0u);
  EXPECT_EQ(tracker.bytesbeforecaret(1), 1u);  // "|"
  EXPECT_EQ(tracker.bytesbeforecaret(3), 5u);  // "üß|"
  EXPECT_EQ(tracker.bytesbeforecaret(7), 9u);  // the whole text before the caret
  EXPECT_EQ(tracker.bytesbeforecaret(8), std::nullopt) << "fewer characters before the caret";
  tracker.surroundingtext("日本", 6, 6);
  tracker.done(Clock::time_point{}, Clock::time_point{});
  EXPECT_EQ(tracker.bytesbeforecaret(1), 3u);
  tracker.done(Clock::time_point{}, Clock::time_point{});  // a state without the text
  EXPECT_EQ(tracker.bytesbeforecaret(1), std::nullopt);
}

}  // namespace
}  // namespace wl
