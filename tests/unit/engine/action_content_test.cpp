/*
 * Checks the string work that turns an action's text into a launch: one step cuts the text into
 * path and parameters, another cuts parameters into words. Joining words is tested only through
 * its inverse.
 */
#include <gtest/gtest.h>

#include "engine/action_content.h"

namespace wl {
namespace {

TEST(LaunchRequest, SplitsAtTheFirstSeparatorOnlyWhenParametersFollow) {
  struct Case {
    std::string text, path, params;
  };
  const Case cases[] = {
      {"notepad.exe???readme.txt", "notepad.exe", "readme.txt"},
      {"notepad.exe", "notepad.exe", ""},
      {"notepad.exe???", "notepad.exe???", ""},
      {"a???b???c", "a", "b???c"},
      {"???x", "", "x"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const LaunchRequest request = launchrequestfor(c.text);
    EXPECT_EQ(request.launchpath, c.path) << c.text;
    EXPECT_EQ(request.launchparams, c.params) << c.text;
  }
}

TEST(CommandLine, SplitsIntoWordsWithoutAShell) {
  struct Case {
    std::string parameters;
    std::vector<std::string> words;
  };
  // Tripled quotes give one literal quote, quotes inside a word only protect its spaces, and a
  // bare pair of quotes gives no word.
  const Case cases[] = {
      {"readme.txt", {"readme.txt"}},
      {"  -a   -b\tc ", {"-a", "-b", "c"}},
      {"\"my file.txt\" -x", {"my file.txt", "-x"}},
      {"say \"\"\"hi\"\"\"", {"say", "\"hi\""}},
      {"a\"b c\"d", {"ab cd"}},
      {"$(rm -rf ~); `x` | y > z", {"$(rm", "-rf", "~);", "`x`", "|", "y", ">", "z"}},
      {"\"\"", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitcommandline(c.parameters), c.words) << c.parameters;
}

TEST(CommandLine, JoinedWordsSplitBackToThemselves) {
  const std::vector<std::vector<std::string>> lists = {
      {"readme.txt"}, {"my file.txt", "-x"}, {"a\"b", "\"c d\""}, {"x y\"", "\"z"}, {}};
  for (const auto& words : lists) EXPECT_EQ(splitcommandline(joincommandline(words)), words);
}

}  // namespace
}  // namespace wl
