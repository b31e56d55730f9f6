// Saving selections within the time and size bounds, on a virtual clock.

#include "platform/selection/selection_saver.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/fake/virtual_clock.h"

namespace wl {
namespace {

// An owner whose formats each take a delay and have a size; it notes what it
// was asked for.
class ScriptedOwner : public SelectionSource {
 public:
  struct Format {
    std::string target;
    int delayms;
    std::size_t size;
  };
  ScriptedOwner(Clock& clock, std::vector<Format> formats)
      : clock_(clock), formats_(std::move(formats)) {}

  // Lists three protocol names ahead of the scripted formats, so a saver that fetched everything
  // listed would leave them in `asked`.
  std::optional<std::vector<std::string>> targets(std::int64_t) override {
    std::vector<std::string> names = {"TARGETS", "TIMESTAMP", "DELETE"};
    for (const Format& f : formats_) names.push_back(f.target);
    return names;
  }
  // Time passes only by sleeping on the shared virtual clock, up to the arrival or the deadline,
  // whichever comes first. A late format therefore uses up the time that was left and no more, and
  // one arriving exactly at the deadline is still delivered.
  Fetched fetch(const std::string& target, std::int64_t deadline, std::size_t limit) override {
    asked.push_back(target);
    for (const Format& f : formats_) {
      if (f.target != target) continue;
      const std::int64_t arrival = clock_.tickcount() + f.delayms;
      clock_.sleep(static_cast<int>(std::min(arrival, deadline) - clock_.tickcount()));
      if (arrival > deadline) return {Outcome::late, {}};
      // Size is looked at after the wait, so a format that is too large still costs its delay. A
      // size equal to the limit passes.
      if (f.size > limit) return {Outcome::toolarge, {}};
      return {Outcome::delivered, {target, target, 8, std::string(f.size, 'x')}};
    }
    return {Outcome::refused, {}};
  }
  std::vector<std::string> asked;

 private:
  Clock& clock_;
  std::vector<Format> formats_;
};

// Keeps the order of the saved formats, so the comparisons below check order as well as content.
std::vector<std::string> targetsof(const ClipboardContents& contents) {
  std::vector<std::string> names;
  for (const ClipboardFormat& f : contents.formats) names.push_back(f.target);
  return names;
}

class SelectionSaverTest : public ::testing::Test {
 protected:
  CallLog log;
  // Built from `log`, which must therefore stay declared before it.
  VirtualClock clock{log};
};

TEST_F(SelectionSaverTest, ProtocolTargetsAreNeverAskedFor) {
  ScriptedOwner owner(clock, {{"image/png", 1, 10}, {"UTF8_STRING", 1, 3}});
  SelectionSource* sources[] = {&owner};
  const auto saved = saveselections(sources, clock);
  // Text is asked for first, yet the saved list keeps the order in which the owner offered the
  // formats.
  EXPECT_EQ(owner.asked, (std::vector<std::string>{"UTF8_STRING", "image/png"}));
  EXPECT_EQ(targetsof(saved[0]), (std::vector<std::string>{"image/png", "UTF8_STRING"}));
}

TEST_F(SelectionSaverTest, TextOfBothSelectionsComesBeforeOtherFormats) {
  // The two texts end at 20 and 40 ms, and the picture then arrives at 40 + 60 = 100, just within
  // the bound. Nothing is left for text/html, which needs 1 ms more and is named in `leftout`.
  ScriptedOwner clipboard(clock, {{"image/png", 60, 10}, {"STRING", 20, 3}});
  ScriptedOwner primary(clock, {{"text/html", 1, 10}, {"UTF8_STRING", 20, 3}});
  SelectionSource* sources[] = {&clipboard, &primary};
  const auto saved = saveselections(sources, clock);
  EXPECT_EQ(targetsof(saved[0]), (std::vector<std::string>{"image/png", "STRING"}));
  EXPECT_EQ(targetsof(saved[1]), std::vector<std::string>{"UTF8_STRING"});
  EXPECT_EQ(saved[1].leftout, std::vector<std::string>{"text/html"});
  EXPECT_EQ(clock.now(), 100) << "the bound, not a millisecond more";
}

TEST_F(SelectionSaverTest, SizeBoundLeavesTheLargeFormatOutAndKeepsTheRest) {
  // No delays, so only the total of 100 bytes counts: text 20 and png 60 make 80, and bmp would
  // make 110.
  ScriptedOwner owner(clock, {{"image/png", 0, 60}, {"image/bmp", 0, 30}, {"UTF8_STRING", 0, 20}});
  SelectionSource* sources[] = {&owner};
  const auto saved = saveselections(sources, clock, {kSaveTimeBoundMs, 100});
  EXPECT_EQ(targetsof(saved[0]), (std::vector<std::string>{"image/png", "UTF8_STRING"}));
  EXPECT_EQ(saved[0].leftout, std::vector<std::string>{"image/bmp"});
}

TEST_F(SelectionSaverTest, HeldSelectionIsCopiedWithoutAsking) {
  ScriptedOwner clipboard(clock, {{"UTF8_STRING", 5, 3}});
  ClipboardContents held{{{"UTF8_STRING", "UTF8_STRING", 8, "ours"}}, {}, true};
  const SavedSelections saved =
      saveselections({std::nullopt, &clipboard}, SelectionToSave{held, nullptr}, clock);
  EXPECT_EQ(saved.primary, held);
  EXPECT_EQ(saved.clipboard.text(), "xxx");
}

TEST(ClipboardContentsText, PrefersUtf8AndReadsLatin1) {
  // The bytes fc and df are ü and ß in Latin-1, and text() must return them as UTF-8, two bytes
  // each.
  const ClipboardContents latin1{{{"STRING", "STRING", 8, "Gr\xfc\xdf"}}, {}, false};
  EXPECT_EQ(latin1.text(), "Grüß");
  const ClipboardContents both{
      {{"STRING", "STRING", 8, "?"}, {"UTF8_STRING", "UTF8_STRING", 8, "€"}}, {}, false};
  EXPECT_EQ(both.text(), "€");
  // Without a text format the result is nullopt, not an empty string.
  const ClipboardContents picture{{{"image/png", "image/png", 8, "PNG"}}, {}, false};
  EXPECT_EQ(picture.text(), std::nullopt);
}

}  // namespace
}  // namespace wl
