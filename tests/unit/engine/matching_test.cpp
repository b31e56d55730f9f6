// Matching and the performing of actions, driven partly by scripts and
// partly by the calls the menus and the actions list make.

#include <gtest/gtest.h>

#include <optional>

#include "base/program_folders.h"
#include "standard_set.h"

namespace wl::test {
namespace {

class EngineTest : public ::testing::Test {
 protected:
  StandardSet set;
  Options options;
  Replay replay{set.tree(), options};
  Engine& engine = replay.engine();
  FakeDesktop& desktop = replay.desktop();

  void SetUp() override { desktop.setclipboard(std::string(kUserClipboard)); }
  std::string timeline() { return jointimeline(replay.timeline()); }
};

TEST_F(EngineTest, ShowsTheMenuWithActionsBeforeGroups) {
  replay.run("type grp\nkey shift");
  ASSERT_EQ(replay.shownmenus().size(), 1u);
  const std::vector<TreeNode*> expected = {&set.node("grp"), set.node("x").parent()};
  EXPECT_EQ(replay.shownmenus()[0], expected);
  EXPECT_TRUE(engine.groupmatched());
  EXPECT_TRUE(engine.menumode());
}

TEST_F(EngineTest, EqualTriggersComeInIndexOrder) {
  replay.run("type dup\nkey shift");
  ASSERT_EQ(replay.shownmenus().size(), 1u);
  ASSERT_EQ(replay.shownmenus()[0].size(), 2u);
  EXPECT_EQ(replay.shownmenus()[0][0]->data.text, "second");
  EXPECT_EQ(replay.shownmenus()[0][1]->data.text, "first");
  EXPECT_FALSE(engine.groupmatched());
}

TEST_F(EngineTest, ClosingTheMenuEndsMenuMode) {
  replay.run("type dup\nkey shift\nmenu none\ntype sig");
  EXPECT_FALSE(engine.menumode());
  EXPECT_EQ(engine.wordbuffer(), "sig");
}

TEST_F(EngineTest, EmptyKindBecomesAutoText) {
  replay.run("type nokind\nkey shift");
  EXPECT_EQ(set.node("nokind").data.aditional1, "0");
}

TEST_F(EngineTest, ClipboardErrorEndsTheKeyAndEmptiesTheWord) {
  desktop.setclipboardfailing(true);
  try {
    replay.run("type sig\nkey shift");
    FAIL() << "the clipboard error was swallowed";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line(), 2);
  }
  EXPECT_EQ(engine.wordbuffer(), "");
  desktop.setclipboardfailing(false);
  replay.run("type sig\nkey shift");
  EXPECT_EQ(desktop.clipboard(), std::string(kUserClipboard));
}

struct ForegroundCase {
  std::string name;
  std::string path;
  bool editingopen;
  OptionValues options;
  bool expands;
  std::string appid = {};  // as a Wayland desktop names the window
};

std::ostream& operator<<(std::ostream& out, const ForegroundCase& c) {
  return out << c.name;
}

const ForegroundCase kForegrounds[] = {
    {"OwnMainWindow", std::string(FakeDesktop::kOwnPath), false, {}, true},
    {"OwnDialogOpen", std::string(FakeDesktop::kOwnPath), true, {}, false},
    {"OtherProgramWhileOwnDialogOpen", "/usr/bin/other", true, {}, true},
    {"UnreadablePath", "", false, {}, true},
    {"UnreadablePathEnableOnly", "", false, {{Option::EnableOnlyForListed, true}}, false},
    {"NoRestrictionSelected", "/usr/bin/notepad", false, {{Option::DisableForListed, false}}, true},
    {"ListedProgram", "/usr/bin/notepad", false, {}, false},
    {"ListedProgramOtherCase", "/usr/bin/NOTEPAD", false, {}, false},
    {"OwnDialogOpenByAppId", "", true, {}, false, kDesktopEntryId},
    {"ListedAppIdWithoutProcess", "", false, {}, false, "notepad"},
    {"ListedAppIdOtherCase", "", false, {}, false, "NotePad"},
    {"UnlistedAppId", "", false, {}, true, "org.example.Notepad"},
    {"ListedAppIdEnableOnly", "", false, {{Option::EnableOnlyForListed, true}}, true, "notepad"},
    {"UnlistedAppIdEnableOnly", "", false, {{Option::EnableOnlyForListed, true}}, false, "other"},
    {"ListedFileNameUnlistedAppId", "/usr/bin/notepad", false, {}, false, "editor"},
    {"UnlistedFileNameListedAppId", "/usr/bin/editor", false, {}, false, "notepad"},
};

class Foreground : public ::testing::TestWithParam<ForegroundCase> {};

TEST_P(Foreground, DecidesWhetherTriggersExpand) {
  const ForegroundCase& c = GetParam();
  StandardSet set;
  const Options options = makeoptions(c.options);
  Replay replay(set.tree(), options, {"notepad"});
  if (!c.appid.empty()) replay.desktop().setappid(7, c.appid);
  replay.desktop().focus(7, c.path);
  replay.desktop().seteditingopen(c.editingopen);
  replay.run("type sig\nkey shift");
  EXPECT_EQ(replay.engine().lastword() == "sig", c.expands);
  const std::string timeline = jointimeline(replay.timeline());
  EXPECT_EQ(timeline.find("paste") != std::string::npos, c.expands) << timeline;
}

INSTANTIATE_TEST_SUITE_P(Programs, Foreground, ::testing::ValuesIn(kForegrounds),
                         [](const auto& info) { return info.param.name; });

struct SenderCase {
  std::string name;
  std::string trigger;
  Sender sender;
  std::string expected;
};

std::ostream& operator<<(std::ostream& out, const SenderCase& c) {
  return out << c.name;
}

const SenderCase kSenders[] = {
    {"TrayAutoTextFillsTheClipboard", "sig", Sender::trayfavorites,
     "0 clipboard \"Best regards\"\n"},
    {"TrayLoginDoesNothing", "in", Sender::trayfavorites, ""},
    {"TrayFolderOpens", "tmp", Sender::trayfavorites, "20 open \"/tmp\" \"\"\n"},
    {"ListExecuteStarts", "np", Sender::listexecute, "20 open \"notepad\" \"readme.txt\"\n"},
};

class Senders : public ::testing::TestWithParam<SenderCase> {};

TEST_P(Senders, PerformWithoutErasing) {
  StandardSet set;
  Options options;
  Replay replay(set.tree(), options);
  replay.run("type sig\nkey space");
  replay.engine().doaction(set.node(GetParam().trigger), GetParam().sender);
  replay.desktop().clock().rununtilidle();
  EXPECT_EQ(jointimeline(replay.timeline()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Actions, Senders, ::testing::ValuesIn(kSenders),
                         [](const auto& info) { return info.param.name; });

TEST_F(EngineTest, ScreenEdgeEntryPastesWithoutErasing) {
  replay.run("type xy");
  engine.menuopened();
  engine.menuclosed();
  engine.performmenuentry(set.node("sig"), MenuOrigin::screenedge);
  desktop.clock().rununtilidle();
  EXPECT_EQ(timeline(),
            "0 foreground 1\n0 foreground 1\n0 clipboard \"Best regards\"\n100 paste\n"
            "1200 clipboard \"mine\"\n");
  EXPECT_FALSE(engine.skiperase());
  EXPECT_FALSE(engine.menumode());
}

TEST_F(EngineTest, TrayEntryOnlyFillsTheClipboard) {
  replay.run("type xy");
  engine.performmenuentry(set.node("sig"), MenuOrigin::tray);
  desktop.clock().rununtilidle();
  EXPECT_EQ(timeline(), "0 foreground 1\n0 clipboard \"Best regards\"\n");
}

TEST_F(EngineTest, SecondLaunchWithinTheDelayReplacesTheFirst) {
  engine.doaction(set.node("tmp"), Sender::listexecute);
  desktop.clock().advance(10);
  engine.doaction(set.node("np"), Sender::listexecute);
  desktop.clock().rununtilidle();
  EXPECT_EQ(timeline(), "20 open \"notepad\" \"readme.txt\"\n");
}

TEST_F(EngineTest, LoginTextsArriveUnchanged) {
  TreeNode& login = set.node("in");
  login.data.text = "Jürgen???пароль€";
  replay.run("type in\nkey shift");
  const std::string lines = timeline();
  EXPECT_NE(lines.find("50 clipboard \"Jürgen\""), std::string::npos) << lines;
  EXPECT_NE(lines.find("250 clipboard \"пароль€\""), std::string::npos) << lines;
}

// The hold on the user's typing against the action's own steps, in order:
// "hold" and "release", each Backspace, paste, Tab, clipboard write, restore
// and open.
std::string holdsteps(const std::vector<FakeCall>& calls) {
  std::string steps;
  for (const FakeCall& call : calls) {
    std::string step;
    if (call.name == "holdtyping") step = "hold";
    if (call.name == "releasetyping") step = "release";
    if (call.name == "settext") step = "clip";
    if (call.name == "restore") step = "restore";
    if (call.name == "open") step = "open";
    if (call.name == "sendkey" && call.arguments.at(1) == "down") {
      if (call.arguments.at(0) == "8") step = "bs";
      if (call.arguments.at(0) == "86") step = "paste";
      if (call.arguments.at(0) == "9") step = "tab";
    }
    if (!step.empty()) steps += (steps.empty() ? "" : " ") + step;
  }
  return steps;
}

TEST_F(EngineTest, TypingIsHeldFromTheActionsFirstKeyToItsLast) {
  struct Case {
    const char* script;
    const char* steps;
  };
  const Case cases[] = {
      {"type sig\nkey shift", "hold bs bs bs clip paste release restore"},
      {"type in\nkey shift", "hold bs bs clip paste tab clip paste release restore"},
      {"type tmp\nkey shift", "hold bs bs bs release open"},
      {"type zzz\nkey shift", ""},
  };
  for (const Case& c : cases) {
    desktop.log().clear();
    replay.run(c.script);
    desktop.clock().rununtilidle();
    EXPECT_EQ(holdsteps(desktop.log().calls()), c.steps) << c.script;
  }
}

TEST_F(EngineTest, ActionsTheUserDidNotTypeHoldNothing) {
  engine.doaction(set.node("sig"), Sender::trayfavorites);
  EXPECT_EQ(holdsteps(desktop.log().calls()), "clip");
}

// A Favorite chosen in a menu, by key or with the mouse: nothing to erase,
// and the hold (screen edge) ends after the last step.
TEST_F(EngineTest, FavoritesChosenInMenusHoldTypingUntilTheirLastStep) {
  struct Case {
    MenuOrigin origin;
    const char* steps;
  };
  const Case cases[] = {
      {MenuOrigin::screenedge, "hold clip paste release restore"},
      {MenuOrigin::tray, "clip"},
  };
  for (const Case& c : cases) {
    desktop.log().clear();
    engine.performmenuentry(set.node("sig"), c.origin);
    desktop.clock().rununtilidle();
    EXPECT_EQ(holdsteps(desktop.log().calls()), c.steps) << static_cast<int>(c.origin);
  }
}

TEST_F(EngineTest, TheHoldEndsWhenTheActionFails) {
  desktop.setclipboardfailing(true);
  EXPECT_THROW(replay.run("type sig\nkey shift"), ScriptError);
  EXPECT_EQ(holdsteps(desktop.log().calls()), "hold bs bs bs release");
}

// With "Quick expansion" the erase waits for the clipboard with the paste:
// a clipboard that fails leaves the trigger as it was.
TEST_F(EngineTest, QuickExpansionTypesNothingWhenTheClipboardFails) {
  options.setboolean(Option::QuickExpansion, true);
  desktop.setclipboardfailing(true);
  EXPECT_THROW(replay.run("type sig\nkey shift"), ScriptError);
  EXPECT_EQ(holdsteps(desktop.log().calls()), "hold release");
}

// With "Quick expansion" the clipboard is read while the user reaches for
// the action key, once the word would expand into a paste, and only then.
TEST_F(EngineTest, TheClipboardIsReadAheadOnlyForAWordThatWouldPaste) {
  struct Case {
    bool quick;
    const char* script;
    int reads;
  };
  const Case cases[] = {
      {true, "type sig", 1},   // an Auto Text's trigger
      {true, "type si", 0},    // not yet a trigger
      {true, "type sigx", 1},  // read at the g only
      {true, "type dup", 1},   // two texts: the menu pastes too
      {true, "type tmp", 0},   // a folder opens: nothing pasted
      {true, "type grp", 1},   // an action among the matches pastes
      {false, "type sig", 0},  // the pauses leave the clipboard time enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    options.setboolean(Option::QuickExpansion, c.quick);
    desktop.log().clear();
    replay.run(std::string(c.script) + "\nkey space");
    int reads = 0;
    for (const FakeCall& call : desktop.log().calls()) reads += call.name == "prefetch" ? 1 : 0;
    EXPECT_EQ(reads, c.reads);
  }
}

std::int64_t timeof(const std::vector<FakeCall>& calls, std::string_view name) {
  for (const FakeCall& call : calls) {
    if (call.name == name) return call.time;
  }
  return -1;
}

// The paste keystroke goes at 150 ms; keys typed meanwhile must not overtake
// the text, which the target fetches when it gets to it.
TEST_F(EngineTest, TheHoldLastsUntilTheTargetHasFetchedThePaste) {
  struct Case {
    std::optional<int> fetchdelay;
    std::int64_t release;
  };
  const Case cases[] = {{0, 150}, {300, 450}, {std::nullopt, 1150}};
  for (const Case& c : cases) {
    desktop.log().clear();
    desktop.setfetchdelay(c.fetchdelay);
    const std::int64_t start = desktop.clock().now();
    replay.run("type sig\nkey shift");
    EXPECT_EQ(timeof(desktop.log().calls(), "releasetyping") - start, c.release)
        << c.fetchdelay.value_or(-1);
    desktop.clock().rununtilidle();
  }
}

TEST_F(EngineTest, PasteSendsCtrlVAfterThePause) {
  engine.pastetext("x");
  std::vector<std::string> keys;
  for (const FakeCall& call : desktop.log().calls()) {
    if (call.name == "sendkey" || call.name == "settext" || call.name == "sleep" ||
        call.name == "releaseheldmodifiers") {
      std::string line = std::to_string(call.time) + " " + call.name;
      for (const std::string& argument : call.arguments) line += " " + argument;
      keys.push_back(line);
    }
  }
  EXPECT_EQ(jointimeline(keys),
            "0 settext x\n0 sleep 100\n100 releaseheldmodifiers\n100 sendkey 17 down\n"
            "100 sendkey 86 down\n100 sendkey 86 up\n100 sendkey 17 up\n");
}

TEST_F(EngineTest, ClipboardErrorWhenRestoringLeavesTheTimer) {
  replay.run("type sig");
  engine.ProcessKeyEvent("Shift", true, 160);
  desktop.setclipboardfailing(true);
  EXPECT_THROW(desktop.clock().rununtilidle(), ClipboardError);
  EXPECT_FALSE(desktop.clock().timerspending());
}

}  // namespace
}  // namespace wl::test
