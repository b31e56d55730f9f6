// Pasting into a terminal: Shift+Insert instead of Ctrl+V, the text on the
// PRIMARY selection too, both selections put back afterwards.

#include <gtest/gtest.h>

#include "standard_set.h"

namespace wl::test {
namespace {

class TerminalPasteTest : public ReplayTest {
 protected:
  void SetUp() override {
    ReplayTest::SetUp();
    desktop.setprimary(std::string("selected"));
  }
  void terminal() {
    desktop.focus(3, "/usr/bin/xterm");
    desktop.setwindowclass(3, {"xterm", "XTerm"});
  }
};

TEST_F(TerminalPasteTest, TerminalGetsShiftInsertAndBothSelectionsComeBack) {
  terminal();
  replay.run("type sig\nkey shift");
  EXPECT_EQ(timeline(),
            "50 backspace\n50 backspace\n50 backspace\n50 clipboard \"Best regards\" primary\n"
            "150 terminal paste\n1250 clipboard \"mine\" primary \"selected\"\n");
  EXPECT_EQ(desktop.clipboard(), std::string(kUserClipboard));
  EXPECT_EQ(desktop.primary(), "selected");
}

TEST_F(TerminalPasteTest, OtherProgramsKeepCtrlVAndTheirPrimarySelection) {
  desktop.focus(4, "/usr/bin/mousepad");
  desktop.setwindowclass(4, {"mousepad", "Mousepad"});
  replay.run("type sig\nkey shift");
  EXPECT_NE(timeline().find("150 paste\n"), std::string::npos) << timeline();
  EXPECT_EQ(timeline().find("primary"), std::string::npos) << timeline();
}

TEST_F(TerminalPasteTest, LinesArriveWithUnixLineBreaks) {
  terminal();
  set.node("sig").data.text = "erste Zeile\r\nzweite Zeile — ∑\r\n";
  replay.run("type sig\nkey shift");
  EXPECT_NE(timeline().find("clipboard \"erste Zeile\\nzweite Zeile — ∑\\n\" primary"),
            std::string::npos)
      << timeline();
}

TEST_F(TerminalPasteTest, EditorsGetUnixLineBreaksToo) {
  desktop.setwindowclass(4, {"mousepad", "Mousepad"});
  set.node("sig").data.text = "erste Zeile\r\nzweite Zeile\r\n";
  replay.run("type sig\nkey shift");
  EXPECT_NE(timeline().find("clipboard \"erste Zeile\\nzweite Zeile\\n\"\n"), std::string::npos)
      << timeline();
}

TEST_F(TerminalPasteTest, LoginTypesNameTabPasswordWithTheSameKeys) {
  terminal();
  replay.run("type in\nkey shift");
  EXPECT_EQ(timeline(),
            "50 backspace\n50 backspace\n50 clipboard \"joe\" secret primary\n"
            "150 terminal paste\n200 tab\n250 clipboard \"s3cret\" secret primary\n"
            "350 terminal paste\n1450 clipboard \"mine\" primary \"selected\"\n");
}

// Shift+Insert is a paste like Ctrl+V: the Tab and the restore wait for a
// terminal that fetches late.
TEST_F(TerminalPasteTest, LoginWaitsForALateTerminal) {
  terminal();
  desktop.setfetchdelay(300);
  replay.run("type in\nkey shift");
  EXPECT_EQ(timeline(),
            "50 backspace\n50 backspace\n50 clipboard \"joe\" secret primary\n"
            "150 terminal paste\n450 tab\n500 clipboard \"s3cret\" secret primary\n"
            "600 terminal paste\n1900 clipboard \"mine\" primary \"selected\"\n");
}

TEST_F(TerminalPasteTest, TerminalRightAfterAnEditorGetsItsPrimarySelectionBack) {
  desktop.setwindowclass(3, {"xterm", "XTerm"});
  replay.run("type sig\nkey shift\nwait 200\nfocus 3 /usr/bin/xterm\ntype sig\nkey shift");
  ASSERT_NE(timeline().find("terminal paste"), std::string::npos) << timeline();
  EXPECT_EQ(desktop.clipboard(), std::string(kUserClipboard));
  EXPECT_EQ(desktop.primary(), "selected");
}

TEST_F(TerminalPasteTest, EmptyPrimarySelectionComesBackEmpty) {
  terminal();
  desktop.setprimary(std::nullopt);
  replay.run("type sig\nkey shift");
  EXPECT_EQ(desktop.primary(), std::nullopt);
  EXPECT_FALSE(desktop.primaryours());
}

}  // namespace
}  // namespace wl::test
