#include <gtest/gtest.h>

#include "standard_set.h"
#include "tools/wlreplay/key_script.h"

namespace wl::test {
namespace {

TEST(KeyScript, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    std::string script;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"bogus", 1, "unknown command"},   {"type a\n\n# note\nwait soon", 4, "milliseconds"},
      {"wait -5", 1, "milliseconds"},    {"menu 0", 1, "entry number"},
      {"menu", 1, "entry number"},       {"focus x /bin/a", 1, "window number"},
      {"focus 3", 1, "window number"},   {"key nokey", 1, "unknown key"},
      {"key", 1, "key name is missing"}, {"key ctrl+nokey", 1, "unknown key"},
      {"down", 1, "unknown key"},        {"type a\tb", 1, "U+0009"},
      {"type 😀", 1, "U+D83D"},           {"type \xff", 1, "not UTF-8"},
      {"click twice", 1, "no argument"},
  };
  for (const Case& c : cases) {
    try {
      parsescript(c.script);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line(), c.line) << c.script;
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.script << " -> " << error.what();
    }
  }
}

TEST(KeyScript, ChordsHoldTheirModifiers) {
  const std::vector<ScriptCommand> commands = parsescript("key ctrl+shift+x\nkey ctrl++\nkey +");
  ASSERT_EQ(commands.size(), 3u);
  const std::vector<std::uint8_t> first = {162, 160, 'X'};
  std::vector<std::uint8_t> codes;
  for (const KeyDef& key : commands[0].keys) codes.push_back(key.vk);
  EXPECT_EQ(codes, first);
  ASSERT_EQ(commands[1].keys.size(), 2u);
  EXPECT_EQ(commands[1].keys[1].character, u'+');
  EXPECT_TRUE(commands[1].keys[1].shifted);
  ASSERT_EQ(commands[2].keys.size(), 1u);
}

TEST(KeyScript, TypeKeepsTheRestOfTheLine) {
  const std::vector<ScriptCommand> commands = parsescript("  type  a # b\r\n");
  ASSERT_EQ(commands.size(), 1u);
  std::u16string typed;
  for (const KeyDef& key : commands[0].keys) typed += key.character;
  EXPECT_EQ(typed, u" a # b");
}

class MenuCommands : public ::testing::Test {
 protected:
  StandardSet set;
  Options options;
  Replay replay{set.tree(), options};

  int failingline(const std::string& script) {
    try {
      replay.run(script);
    } catch (const ScriptError& error) {
      return error.line();
    }
    return 0;
  }
};

TEST_F(MenuCommands, NeedAnOpenMenu) {
  EXPECT_EQ(failingline("type x\nmenu 1"), 2);
}

TEST_F(MenuCommands, NeedAnEntryThatExists) {
  EXPECT_EQ(failingline("type dup\nkey shift\nmenu 3"), 3);
}

TEST_F(MenuCommands, CannotChooseAGroup) {
  EXPECT_EQ(failingline("type grp\nkey shift\nmenu 2"), 3);
}

}  // namespace
}  // namespace wl::test
