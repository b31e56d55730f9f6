#pragma once
// The set of actions the engine tests type against, a helper that runs a
// script and returns its timeline as one text, a line per effect, and a
// test fixture with both.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/item_tree.h"
#include "settings/options.h"
#include "tools/wlreplay/replay.h"

namespace wl::test {

// Group "Main" with:
//   sig    Auto Text "Best regards"        café   Auto Text "Café au lait"
//   tmp    Open folder "/tmp"               np     Start application "notepad???readme.txt"
//   np2    Start application "notepad"      bad    Start application "notepad???"
//   doc    Launch file "/home/u/a b.txt???view"
//   in     Login "joe???s3cret"             user   Login "joe"
//   nokind (empty kind) "plain"             dup    "first", then dup "second"
//   grp    Auto Text "action text"
// and group "Sub" with the trigger grp, holding action "x".
class StandardSet {
 public:
  StandardSet();
  ItemTree& tree() { return tree_; }
  // The first node in traversal order whose trigger is `trigger`.
  TreeNode& node(std::string_view trigger);

 private:
  ItemTree tree_;
};

using OptionValues = std::vector<std::pair<Option, bool>>;
Options makeoptions(const OptionValues& values);

// The clipboard holds this text when a script starts.
inline constexpr std::string_view kUserClipboard = "mine";

std::string jointimeline(const std::vector<std::string>& lines);

// A test that replays scripts against the standard set, the user's text on
// the clipboard.
class ReplayTest : public ::testing::Test {
 protected:
  StandardSet set;
  Options options;
  Replay replay{set.tree(), options};
  FakeDesktop& desktop = replay.desktop();

  void SetUp() override { desktop.setclipboard(std::string(kUserClipboard)); }
  std::string timeline() { return jointimeline(replay.timeline()); }
};

}  // namespace wl::test
