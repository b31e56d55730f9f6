// Where the focused field takes text from the input method: the trigger goes
// with Backspaces and the text in one commit, together, and the clipboard is
// never touched.

#include <gtest/gtest.h>

#include "standard_set.h"

namespace wl::test {
namespace {

class CommittedTextTest : public ReplayTest {
 protected:
  void SetUp() override {
    ReplayTest::SetUp();
    desktop.setcommitting(true);
  }
  // Saving counts as use too: a run that only read the clipboard and never pasted would still be
  // caught.
  bool clipboardused() {
    for (const FakeCall& call : desktop.log().calls()) {
      if (call.name == "settext" || call.name == "restore" || call.name == "save") return true;
    }
    return false;
  }
};

// The three Backspaces for "sig" and the text share one timeline entry at 50 ms, with no pause
// between them.
TEST_F(CommittedTextTest, TheTextComesInOneCommitAfterTheTriggerIsErased) {
  replay.run("type sig\nkey shift");
  EXPECT_EQ(timeline(), "50 erase 3, commit \"Best regards\"\n");
  EXPECT_FALSE(clipboardused()) << timeline();
  EXPECT_EQ(desktop.clipboard(), std::string(kUserClipboard));
}

TEST_F(CommittedTextTest, LinesAndNonLatinTextArriveExactlyWithUnixLineBreaks) {
  // The stored \r\n has to be committed as a single \n; the timeline shows that line break
  // escaped, hence the doubled backslash in the expected text.
  set.node("sig").data.text = "Grüße aus Köln\r\n— ∑ 日本語";
  replay.run("type sig\nkey shift");
  EXPECT_NE(timeline().find("erase 3, commit \"Grüße aus Köln\\n— ∑ 日本語\"\n"), std::string::npos)
      << timeline();
}

// The same single entry as without the option, but at 0 ms instead of 50.
TEST_F(CommittedTextTest, QuickExpansionCommitsWithoutAPause) {
  options.setboolean(Option::QuickExpansion, true);
  replay.run("type sig\nkey shift");
  EXPECT_EQ(timeline(), "0 erase 3, commit \"Best regards\"\n");
  EXPECT_FALSE(clipboardused()) << timeline();
}

TEST_F(CommittedTextTest, ALoginCommitsBothTextsWithATabBetweenAndNeverUsesTheClipboard) {
  set.node("in").data.text = "Jürgen???пароль€";
  replay.run("type in\nkey shift");
  const std::string lines = timeline();
  // Each search starts at the previous hit, so the order name, tab, password is checked too. After
  // a miss the next search starts at 0, which keeps one missing piece from making the others look
  // missing.
  const auto name = lines.find("commit \"Jürgen\"");
  const auto tab = lines.find("tab", name == std::string::npos ? 0 : name);
  const auto password = lines.find("commit \"пароль€\"", tab == std::string::npos ? 0 : tab);
  EXPECT_NE(name, std::string::npos) << lines;
  EXPECT_NE(tab, std::string::npos) << lines;
  EXPECT_NE(password, std::string::npos) << lines;
  EXPECT_FALSE(clipboardused()) << lines;
  EXPECT_EQ(desktop.clipboard(), std::string(kUserClipboard));
}

TEST_F(CommittedTextTest, WithoutAnInputMethodTheTextIsPasted) {
  // Undoes what SetUp switched on, before any key is typed, so the expansion has to fall back to
  // pasting.
  desktop.setcommitting(false);
  replay.run("type sig\nkey shift");
  EXPECT_NE(timeline().find("paste"), std::string::npos) << timeline();
  EXPECT_EQ(timeline().find("commit"), std::string::npos) << timeline();
}

}  // namespace
}  // namespace wl::test
