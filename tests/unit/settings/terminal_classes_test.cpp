// Which window classes are terminals: the built-in list and the user's
// terminals.txt.

#include "settings/terminal_classes.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace wl::test {
namespace {

using Names = std::vector<std::string>;

TEST(TerminalNames, CommentsBlankLinesSpacesAndCaseDoNotCount) {
  const std::string text =
      "# my terminals\r\n"
      "\r\n"
      "  Cool-Retro-Term  \r\n"
      "Eterm # the old one\n"
      "\t# an indented comment\n"
      "   \n"
      "pterm";
  EXPECT_EQ(parseterminalnames(text), (Names{"cool-retro-term", "eterm", "pterm"}));
  EXPECT_EQ(parseterminalnames(""), Names{});
  EXPECT_EQ(parseterminalnames("#\n# only comments\n"), Names{});
}

struct ClassCase {
  Names names;  // a window's instance and class
  bool terminal;
};

TEST(TerminalClasses, BuiltInListIgnoresCase) {
  TerminalClasses terminals;
  const ClassCase cases[] = {
      {{"xterm", "XTerm"}, true},
      {{"xterm", "UXTerm"}, true},
      {{"urxvt", "URxvt"}, true},
      {{"gnome-terminal-server", "Gnome-terminal"}, true},
      {{"konsole", "konsole"}, true},
      {{"xfce4-terminal", "Xfce4-terminal"}, true},
      {{"st-256color", "st-256color"}, true},
      {{"org.wezfurlong.wezterm", "org.wezfurlong.wezterm"}, true},
      {{"ALACRITTY"}, true},
      {{"mousepad", "Mousepad"}, false},
      {{"wltesteditor", "Wltesteditor"}, false},
      {{"xtermx"}, false},
      {{}, false},
  };
  for (const ClassCase& c : cases) {
    EXPECT_EQ(terminals.isterminal(c.names), c.terminal) << ::testing::PrintToString(c.names);
  }
}

TEST(TerminalClasses, UserFileAddsNamesAndIsFollowedWhenItChanges) {
  TempFolder folder;
  const auto file = folder / kTerminalsFileName;
  TerminalClasses terminals(file);
  const Names eterm = {"Eterm", "Eterm"};
  EXPECT_FALSE(terminals.isterminal(eterm)) << "no file yet";
  writetext(file, "# added\neterm\n");
  EXPECT_TRUE(terminals.isterminal(eterm));
  EXPECT_TRUE(terminals.isterminal(Names{"xterm"})) << "the built-in list still counts";
  // Rewritten with another name (and a later time): read again.
  writetext(file, "pterm\n");
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
  EXPECT_FALSE(terminals.isterminal(eterm));
  EXPECT_TRUE(terminals.isterminal(Names{"Pterm"}));
  std::filesystem::remove(file);
  EXPECT_FALSE(terminals.isterminal(Names{"pterm"})) << "removed: the built-in list alone";
}

}  // namespace
}  // namespace wl::test
