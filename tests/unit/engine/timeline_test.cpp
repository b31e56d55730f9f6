// Key scripts against the standard set, with the timeline each must give.

#include <gtest/gtest.h>

#include "standard_set.h"

namespace wl::test {
namespace {

struct TimelineCase {
  std::string name;
  std::string script;
  std::string expected;  // one "T effect" line each
  OptionValues options = {};
  std::vector<std::string> ignored = {};
};

std::ostream& operator<<(std::ostream& out, const TimelineCase& c) {
  return out << c.name;
}

constexpr std::string_view kSigPasted =
    "50 backspace\n50 backspace\n50 backspace\n50 clipboard \"Best regards\"\n150 paste\n";

const TimelineCase kCases[] = {
    {"TriggerAndShift", "type sig\nkey shift",
     std::string(kSigPasted) + "1250 clipboard \"mine\"\n"},
    {"RightCtrl", "type sig\nkey rctrl", std::string(kSigPasted) + "1250 clipboard \"mine\"\n"},
    {"RestoreOff",
     "type sig\nkey shift",
     std::string(kSigPasted),
     {{Option::RestoreClipboard, false}}},
    {"OtherCaseFindsNothing", "type Sig\nkey shift", ""},
    {"SpaceEndsTheWordFirst",
     "type sig \nkey shift\ntype sig\nkey space",
     "",
     {{Option::ActionKeySpace, true}}},
    {"ShiftNotAnActionKeyEndsTheWord",
     "type sig\nkey shift\nkey ctrl",
     "",
     {{Option::ActionKeyShift, false}}},
    {"EscapeJoinsTheWord", "type sig\nkey escape\nkey shift", ""},
    {"FunctionKeysOffByDefault", "type sig\nkey f4\nkey shift", ""},
    {"RightArrow",
     "type sig\nkey right",
     std::string(kSigPasted) + "1250 clipboard \"mine\"\n",
     {{Option::ActionKeyRightArrow, true}}},
    {"HeldActionKeyRepeats", "type sig\ndown shift\ndown shift\ndown shift\nup shift",
     std::string(kSigPasted) + "1250 clipboard \"mine\"\n"},
    {"OtherWindowStartsAnew", "type si\nfocus 2 /usr/bin/other\ntype g\nkey shift", ""},
    {"ClickStartsAnew", "type si\nclick\ntype g\nkey shift", ""},
    {"BackspaceInsideTheWord", "type sigx\nkey backspace\nkey shift",
     std::string(kSigPasted) + "1250 clipboard \"mine\"\n"},
    {"KeysRightAfterAPasteAreDropped", "type sig\nkey shift\ntype si\nwait 100\ntype g\nkey shift",
     std::string(kSigPasted) + "1250 clipboard \"mine\"\n"},
    {"CharactersNotBytes", "type cafée\nkey backspace\nkey shift",
     "50 backspace\n50 backspace\n50 backspace\n50 backspace\n"
     "50 clipboard \"Café au lait\"\n150 paste\n1250 clipboard \"mine\"\n"},
    {"TwoExpansionsCloseTogether", "type sig\nkey shift\ntype sig\nkey shift",
     std::string(kSigPasted) +
         "200 backspace\n200 backspace\n200 backspace\n200 clipboard \"Best regards\"\n"
         "300 paste\n1300 clipboard \"mine\"\n"},
    {"EmptyKindIsAutoText", "type nokind\nkey shift",
     "50 backspace\n50 backspace\n50 backspace\n50 backspace\n50 backspace\n50 backspace\n"
     "50 clipboard \"plain\"\n150 paste\n1250 clipboard \"mine\"\n"},
    {"OpenFolder", "type tmp\nkey shift",
     "50 backspace\n50 backspace\n50 backspace\n70 open \"/tmp\" \"\"\n"},
    {"StartWithParameters", "type np\nkey shift",
     "50 backspace\n50 backspace\n70 open \"notepad\" \"readme.txt\"\n"},
    {"StartWithoutParameters", "type np2\nkey shift",
     "50 backspace\n50 backspace\n50 backspace\n70 open \"notepad\" \"\"\n"},
    {"SeparatorWithNothingAfterIt", "type bad\nkey shift",
     "50 backspace\n50 backspace\n50 backspace\n70 open \"notepad???\" \"\"\n"},
    {"LaunchFileSplitsToo", "type doc\nkey shift",
     "50 backspace\n50 backspace\n50 backspace\n70 open \"/home/u/a b.txt\" \"view\"\n"},
    {"LoginRestoresAlways",
     "type in\nkey shift",
     "50 backspace\n50 backspace\n50 clipboard \"joe\" secret\n150 paste\n200 tab\n"
     "250 clipboard \"s3cret\" secret\n350 paste\n1450 clipboard \"mine\"\n",
     {{Option::RestoreClipboard, false}}},
    {"LoginWithoutSeparator", "type user\nkey shift",
     "50 backspace\n50 backspace\n50 backspace\n50 backspace\n50 clipboard \"joe\" secret\n"
     "150 paste\n200 tab\n250 clipboard \"\" secret\n350 paste\n1450 clipboard \"mine\"\n"},
    {"TwoActionsShowTheMenu", "type dup\nkey shift\nmenu 2",
     "0 menu 2\n0 foreground 1\n0 foreground 1\n50 backspace\n50 backspace\n50 backspace\n"
     "50 clipboard \"first\"\n150 paste\n1250 clipboard \"mine\"\n"},
    {"MenuClosedWithoutChoice", "type dup\nkey shift\nmenu none", "0 menu 2\n0 foreground 1\n"},
    {"GroupMatchShowsTheMenu", "type grp\nkey shift\nmenu none", "0 menu 2\n0 foreground 1\n"},
    {"AlwaysShowMenu",
     "type sig\nkey shift\nmenu none",
     "0 menu 1\n0 foreground 1\n",
     {{Option::AlwaysShowActionMenu, true}}},
    {"MenuForwardsLetters", "type dup\nkey shift\ntype k\nwait 200\ntype M\ntype 2\nmenu none",
     "0 menu 2\n0 foreground 1\n0 letter k\n200 foreground 1\n200 letter M\n200 foreground 1\n"},
    {"SecondLetterTooSoonEndsMenuMode", "type dup\nkey shift\ntype km\ntype sig\nkey shift",
     "0 menu 2\n0 foreground 1\n0 letter k\n0 foreground 1\n0 foreground 900\n0 foreground 1\n" +
         std::string(kSigPasted) + "1250 clipboard \"mine\"\n"},
    {"ListedProgramIsLeftAlone", "type sig\nkey shift", "", {}, {"notepad", "EDITOR"}},
    {"EnableOnlyForListed",
     "type sig\nkey shift\nfocus 2 /usr/bin/other\ntype sig\nkey shift",
     std::string(kSigPasted) + "1250 clipboard \"mine\"\n",
     {{Option::EnableOnlyForListed, true}},
     {"other"}},
    {"OwnMainWindowExpands", "focus 5 /opt/wordloom/wordloom\ntype sig\nkey shift",
     std::string(kSigPasted) + "1250 clipboard \"mine\"\n"},
};

class Timeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(Timeline, MatchesTheExpectedEffects) {
  const TimelineCase& c = GetParam();
  StandardSet set;
  const Options options = makeoptions(c.options);
  Replay replay(set.tree(), options, c.ignored);
  replay.desktop().setclipboard(std::string(kUserClipboard));
  replay.run(c.script);
  EXPECT_EQ(jointimeline(replay.timeline()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Timeline, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace wl::test
