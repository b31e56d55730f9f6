// The wlreplay program as a user runs it: arguments, exit status, output.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../library/test_trees.h"
#include "library/set_file.h"
#include "standard_set.h"

namespace wl::test {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class WlreplayProgram : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path set = folder.path() / "set.wls";
  std::filesystem::path script = folder.path() / "script.txt";

  void SetUp() override {
    StandardSet standard;
    savetreeviewtofile(standard.tree(), set);
  }

  static std::string read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  Outcome run(const std::string& arguments, const std::string& scripttext) {
    std::ofstream(script) << scripttext;
    const auto out = folder.path() / "out.txt";
    const auto err = folder.path() / "err.txt";
    const std::string command = std::string(WL_PROGRAM_DIR) + "/wlreplay --set '" + set.string() +
                                "' " + arguments + " < '" + script.string() + "' > '" +
                                out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
  }
};

TEST_F(WlreplayProgram, PrintsTheTimeline) {
  const Outcome outcome = run("-", "type tmp\nkey shift\n");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "50 backspace\n50 backspace\n50 backspace\n70 open \"/tmp\" \"\"\n");
}

TEST_F(WlreplayProgram, TakesOptionsAndIgnoredPrograms) {
  EXPECT_EQ(run("--option suiCheckBox1.checked=True -", "type sig\nkey shift\nmenu none\n").out,
            "0 menu 1\n0 foreground 1\n");
  EXPECT_EQ(run("--ignore EDITOR -", "type sig\nkey shift\n").out, "");
}

TEST_F(WlreplayProgram, ReportsABadLineAndFails) {
  const Outcome outcome = run("-", "type tmp\nkey shift\nmenu 1\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("line 3"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out, "50 backspace\n50 backspace\n50 backspace\n");
}

TEST_F(WlreplayProgram, RefusesBadArguments) {
  const std::string cases[] = {
      "--option nosuchkey=1 -",    "--option suiCheckBox1.checked=maybe -", "--set", "", "- extra",
      "--set /nonexistent/x.wls -"};
  for (const std::string& arguments : cases) {
    const Outcome outcome = run(arguments, "");
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_NE(outcome.err.find("usage:"), std::string::npos) << arguments;
  }
}

TEST_F(WlreplayProgram, HelpGoesToStandardOutput) {
  for (const std::string arguments : {"--help", "-h", "--option x=1 --help"}) {
    const Outcome outcome = run(arguments, "");
    EXPECT_EQ(outcome.status, 0) << arguments;
    EXPECT_TRUE(outcome.out.starts_with("usage: wlreplay")) << outcome.out;
    EXPECT_TRUE(outcome.out.ends_with("\n")) << outcome.out;
    EXPECT_EQ(outcome.err, "") << arguments;
  }
}

}  // namespace
}  // namespace wl::test
