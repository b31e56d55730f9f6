// How an expansion paces itself by the target: the step after a paste waits
// until the target has fetched the pasted text (at most a second), the
// clipboard goes back only after that fetch (at most five seconds after the
// paste), and "Quick expansion" drops the fixed pauses. The target fetches
// each paste a set time after its keystroke, or never.

#include <gtest/gtest.h>

#include <optional>

#include "standard_set.h"

namespace wl::test {
namespace {

struct PacingCase {
  std::string name;
  std::string script;
  bool quick;
  std::optional<int> fetchdelay;
  std::string expected;  // one "T effect" line each
};

std::ostream& operator<<(std::ostream& out, const PacingCase& c) {
  return out << c.name;
}

const PacingCase kCases[] = {
    {"FixedPausesWhenTheTargetFetchesAtOnce", "type sig\nkey shift", false, 0,
     "50 backspace\n50 backspace\n50 backspace\n50 clipboard \"Best regards\"\n150 paste\n"
     "1250 clipboard \"mine\"\n"},
    {"RestoreWaitsForALateTarget", "type sig\nkey shift", false, 2000,
     "50 backspace\n50 backspace\n50 backspace\n50 clipboard \"Best regards\"\n150 paste\n"
     "2150 clipboard \"mine\"\n"},
    {"RestoreGivesUpFiveSecondsAfterThePaste", "type sig\nkey shift", false, std::nullopt,
     "50 backspace\n50 backspace\n50 backspace\n50 clipboard \"Best regards\"\n150 paste\n"
     "5150 clipboard \"mine\"\n"},
    {"TabWaitsForTheUserName", "type in\nkey shift", false, 300,
     "50 backspace\n50 backspace\n50 clipboard \"joe\" secret\n150 paste\n450 tab\n"
     "500 clipboard \"s3cret\" secret\n600 paste\n1900 clipboard \"mine\"\n"},
    {"TabAfterASecondWhenNothingIsFetched", "type in\nkey shift", false, std::nullopt,
     "50 backspace\n50 backspace\n50 clipboard \"joe\" secret\n150 paste\n1150 tab\n"
     "1200 clipboard \"s3cret\" secret\n1300 paste\n6300 clipboard \"mine\"\n"},
    // Quick: the clipboard is offered before the erase starts.
    {"QuickAutoText", "type sig\nkey shift", true, 0,
     "0 clipboard \"Best regards\"\n0 backspace\n0 backspace\n0 backspace\n0 paste\n"
     "100 clipboard \"mine\"\n"},
    {"QuickAutoTextLateTarget", "type sig\nkey shift", true, 300,
     "0 clipboard \"Best regards\"\n0 backspace\n0 backspace\n0 backspace\n0 paste\n"
     "300 clipboard \"mine\"\n"},
    {"QuickLogin", "type in\nkey shift", true, 0,
     "0 backspace\n0 backspace\n0 clipboard \"joe\" secret\n0 paste\n0 tab\n0 clipboard \"s3cret\" "
     "secret\n"
     "0 paste\n100 clipboard \"mine\"\n"},
    {"QuickLoginLateTarget", "type in\nkey shift", true, 300,
     "0 backspace\n0 backspace\n0 clipboard \"joe\" secret\n0 paste\n300 tab\n300 clipboard "
     "\"s3cret\" secret\n"
     "300 paste\n600 clipboard \"mine\"\n"},
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, FollowsTheTarget) {
  const PacingCase& c = GetParam();
  StandardSet set;
  Options options;
  options.setboolean(Option::QuickExpansion, c.quick);
  Replay replay(set.tree(), options);
  replay.desktop().setclipboard(std::string(kUserClipboard));
  replay.desktop().setfetchdelay(c.fetchdelay);
  replay.run(c.script);
  EXPECT_EQ(jointimeline(replay.timeline()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Targets, Pacing, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace wl::test
