// The user's clipboard around an expansion: saved in every format before the
// paste, within the time bound, and put back as it was.

#include <gtest/gtest.h>

#include "standard_set.h"

namespace wl::test {
namespace {

using Offered = FakeDesktop::OfferedFormat;

}  // namespace
}  // namespace wl::test

namespace wl {
// GoogleTest finds this through argument-dependent lookup, which is why it stands in wl and not
// beside the tests. It prints the size of the data, so a failed comparison does not fill the log
// with raw bytes.
void PrintTo(const ClipboardFormat& f, std::ostream* out) {
  *out << f.target << " (" << f.type << "/" << f.bits << ", " << f.data.size() << " bytes)";
}
}  // namespace wl

namespace wl::test {
namespace {

ClipboardFormat format(std::string target, std::string data, std::string type = {}) {
  // The copy has to be made here, before the return statement moves target away.
  if (type.empty()) type = target;
  return {std::move(target), std::move(type), 8, std::move(data)};
}

class ClipboardTest : public ::testing::Test {
 protected:
  // The order of these members matters: replay is built from set and options, and desktop is a
  // reference obtained from replay.
  StandardSet set;
  Options options;
  Replay replay{set.tree(), options};
  FakeDesktop& desktop = replay.desktop();

  std::string timeline() { return jointimeline(replay.timeline()); }
  // The virtual time of the first Ctrl+V.
  std::int64_t pastetime() {
    // Stops at the first press of V, so in a test with several expansions only the first is timed.
    for (const FakeCall& call : desktop.log().calls()) {
      if (call.name == "sendkey" && call.arguments == std::vector<std::string>{"86", "down"}) {
        return call.time;
      }
    }
    // No paste was sent; -1 can't equal any of the expected times, so the comparison fails.
    return -1;
  }
};

struct ContentsCase {
  std::string name;
  std::vector<ClipboardFormat> formats;
};

std::ostream& operator<<(std::ostream& out, const ContentsCase& c) {
  return out << c.name;
}

// The length is passed because the bytes include zeros: built from the literal alone, the string
// would end after 8 bytes instead of 16.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// The last row is written out without format(), which would fix the width at 8 bits; the width of
// 32 and a type that differs from the target have to survive as well.
const ContentsCase kContents[] = {
    {"Picture", {format("image/png", kPng)}},
    {"HtmlWithPlainText",
     {format("text/html", "<b>fett</b>"), format("UTF8_STRING", "fett"), format("STRING", "fett")}},
    {"HtmlAlone", {format("text/html", "<i>только</i>")}},
    {"FileList",
     {format("text/uri-list", "file:///home/u/a%20b.txt\r\n"),
      format("x-special/gnome-copied-files", "copy\nfile:///home/u/a%20b.txt")}},
    {"NonLatinText", {format("UTF8_STRING", "日本語 — Ελληνικά", "UTF8_STRING")}},
    {"ThirtyTwoBitItems", {{"application/x-numbers", "INTEGER", 32, std::string(16, '\x7f')}}},
};

class ClipboardContentsBack : public ClipboardTest,
                              public ::testing::WithParamInterface<ContentsCase> {};

TEST_P(ClipboardContentsBack, EveryFormatComesBackAsItWas) {
  std::vector<Offered> offered;
  // Each format takes 1 ms to deliver, so even the row with three formats stays far below the 100
  // ms bound and nothing may be left out.
  for (const ClipboardFormat& f : GetParam().formats) offered.push_back({f, 1});
  desktop.setclipboard(offered);
  replay.run("type sig\nkey shift");
  EXPECT_EQ(desktop.clipboardcontents().formats, GetParam().formats) << timeline();
  EXPECT_TRUE(replay.engine().savedclip().clipboard.leftout.empty());
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, ClipboardContentsBack, ::testing::ValuesIn(kContents),
                         [](const auto& info) { return info.param.name; });

TEST_F(ClipboardTest, EmptyClipboardComesBackEmpty) {
  desktop.setclipboard(std::nullopt);
  replay.run("type sig\nkey shift");
  EXPECT_TRUE(desktop.clipboardcontents().empty());
  EXPECT_FALSE(desktop.clipboardours()) << "the program gave the clipboard up";
  EXPECT_NE(timeline().find("1250 clipboard [empty]"), std::string::npos) << timeline();
}

// The first run leaves a saved text in the engine. The second save finds nothing and must replace
// that text, or the restore would bring back a copy the user no longer has.
TEST_F(ClipboardTest, EmptyClipboardAfterAnEarlierTextComesBackEmpty) {
  desktop.setclipboard(std::string(kUserClipboard));
  replay.run("type sig\nkey shift");
  desktop.setclipboard(std::nullopt);  // the user's copy went away with its program
  replay.run("type sig\nkey shift");
  EXPECT_EQ(desktop.clipboard(), std::nullopt) << "no older text in its place";
}

// The owner takes 30 ms per format: text first, then as many others as the
// 100 ms allow; the expansion goes on after 100 ms at most.
TEST_F(ClipboardTest, SlowOwnerLeavesFormatsOutAfterTheBound) {
  // Text is done at 30 ms, the PNG at 60 and the HTML at 90; the RTF would need until 120, so it
  // and the BMP are left out.
  desktop.setclipboard({{format("image/png", kPng), 30},
                        {format("text/html", "<p>x</p>"), 30},
                        {format("application/rtf", "{\\rtf x}"), 30},
                        {format("UTF8_STRING", "x"), 30},
                        {format("image/bmp", "BM"), 30}});
  replay.run("type sig\nkey shift");
  const ClipboardContents& saved = replay.engine().savedclip().clipboard;
  // Text was read first although offered fourth; kept in the owner's order.
  ASSERT_EQ(saved.formats.size(), 3u) << timeline();
  EXPECT_EQ(saved.formats[0].target, "image/png");
  EXPECT_EQ(saved.formats[1].target, "text/html");
  EXPECT_EQ(saved.formats[2].target, "UTF8_STRING");
  EXPECT_EQ(saved.leftout, (std::vector<std::string>{"application/rtf", "image/bmp"}));
  // Erasing ends at 50; 100 ms of saving at most, then the 100 ms pause.
  EXPECT_EQ(pastetime(), 50 + 100 + 100);
  EXPECT_EQ(desktop.clipboard(), "x");
}

// The answer would take 5000 ms and is given up after 100, so the paste comes at 250. The format
// is listed as left out, and the clipboard ends empty instead of keeping the pasted text.
TEST_F(ClipboardTest, OwnerThatNeverAnswersDelaysByTheBoundOnly) {
  desktop.setclipboard({{format("UTF8_STRING", "late"), 5000}});
  replay.run("type sig\nkey shift");
  EXPECT_EQ(pastetime(), 50 + 100 + 100);
  EXPECT_EQ(replay.engine().savedclip().clipboard.leftout, std::vector<std::string>{"UTF8_STRING"});
  EXPECT_TRUE(desktop.clipboardcontents().empty()) << "nothing saved, nothing put back";
}

TEST_F(ClipboardTest, FastOwnerDoesNotDelayThePaste) {
  desktop.setclipboard(std::string(kUserClipboard));
  replay.run("type sig\nkey shift");
  // Saving adds no time here: 50 ms until the trigger is erased and the 100 ms pause put the paste
  // at 150.
  EXPECT_EQ(pastetime(), 50 + 100);
}

TEST_F(ClipboardTest, WhatTheUserCopiesBeforeTheRestoreStays) {
  desktop.setclipboard(std::string(kUserClipboard));
  // The wait ends after the paste and before the restore, so the copy made next falls between the
  // two. A restore that did not look at the clipboard first would overwrite it.
  replay.run("type sig\nkey shift\nwait 500");
  desktop.setclipboard(std::string("copied meanwhile"));
  replay.run("wait 2000");
  EXPECT_EQ(desktop.clipboard(), "copied meanwhile");
}

// The second expansion finds the first one's paste text on the clipboard. Saving that as the
// user's would bring back "Best regards" instead of the picture.
TEST_F(ClipboardTest, SecondExpansionBeforeTheRestoreKeepsTheUsersClipboard) {
  desktop.setclipboard({{format("image/png", kPng), 0}});
  replay.run("type sig\nkey shift\ntype sig\nkey shift");
  EXPECT_EQ(desktop.clipboardcontents().formats,
            std::vector<ClipboardFormat>{format("image/png", kPng)});
}

// With the option off, "Best regards" stays after the first expansion. The Login that follows
// restores all the same, so its password does not remain on the clipboard.
TEST_F(ClipboardTest, WithoutRestoringThePastedTextStaysAndCountsAsTheUsers) {
  const Options norestore = makeoptions({{Option::RestoreClipboard, false}});
  Replay local(set.tree(), norestore);
  local.desktop().setclipboard(std::string(kUserClipboard));
  local.run("type sig\nkey shift\nwait 2000\ntype in\nkey shift");
  EXPECT_EQ(local.desktop().clipboard(), "Best regards") << "the Login put back what it found";
}

TEST_F(ClipboardTest, LoginIsSecretAndTheRestoreIsNot) {
  desktop.setclipboard(std::string(kUserClipboard));
  replay.run("type in\nkey shift");
  const std::string lines = timeline();
  EXPECT_NE(lines.find("clipboard \"joe\" secret"), std::string::npos) << lines;
  EXPECT_NE(lines.find("clipboard \"s3cret\" secret"), std::string::npos) << lines;
  EXPECT_EQ(desktop.clipboard(), std::string(kUserClipboard));
  EXPECT_FALSE(desktop.lastoffer().secret && desktop.clipboardours() &&
               desktop.clipboardcontents().ours)
      << "the user's text is no paste text of ours";
  // This target tells KDE's clipboard manager that the content is a password; the user's own text
  // must come back without it.
  for (const ClipboardFormat& f : desktop.clipboardcontents().formats) {
    EXPECT_NE(f.target, "x-kde-passwordManagerHint");
  }
}

TEST(EngineEnd, EndingBeforeTheRestorePutsTheClipboardBack) {
  StandardSet set;
  Options options;
  TriggerIndex index;
  index.fillavailable(set.tree());
  FakeDesktop desktop;
  desktop.setclipboard({{format("image/png", kPng), 0}});
  {
    // The inner scope destroys the engine at 150 ms, while the restore is still waiting, so its
    // destructor has to put the picture back. The desktop, options and index are declared outside
    // because the engine uses them until then.
    Engine engine(desktop.desktop(), options, index);
    engine.doaction(set.node("sig"));
    desktop.clock().advance(150);
    ASSERT_EQ(desktop.clipboard(), "Best regards");
  }
  EXPECT_EQ(desktop.clipboardcontents().formats,
            std::vector<ClipboardFormat>{format("image/png", kPng)});
}

// Text chosen from the tray is offered as a copy and not as a paste, so the next expansion saves
// and restores it like anything the user copied.
TEST_F(ClipboardTest, TrayTextIsTheUsersOwn) {
  replay.run("type xy");
  replay.engine().performmenuentry(set.node("sig"), MenuOrigin::tray);
  EXPECT_FALSE(desktop.lastoffer().paste);
  replay.run("type sig\nkey shift");
  EXPECT_EQ(desktop.clipboard(), "Best regards") << "the tray's text came back";
}

}  // namespace
}  // namespace wl::test
