#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "base/file_io.h"
#include "base/set_file_error.h"
#include "library/set_file.h"
#include "platform/sodium/sodium_data_protection.h"
#include "test_trees.h"
#include "tools/wlset/set_json.h"

namespace wl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(SetJson, LeftOutFieldsTakeTheProgramsDefaults) {
  ItemTree tree;
  treefromjson(json::parse(R"({"nodes": [{"folder": "Work"}]})"), tree);
  EXPECT_EQ(encodesetfile(tree), test::fixture("work.wls"));

  treefromjson(json::parse(R"({"nodes": [{"folder": "G", "children": [{"abb": "x"}]}]})"), tree);
  const TreeNode& action = *tree.root().child(0)->child(0);
  EXPECT_FALSE(action.visible);
  EXPECT_EQ(action.check_type, CheckType::None);
  EXPECT_EQ(action.data.aditional3, kFreshFlags);
  EXPECT_EQ(action.height, 18);
}

TEST(SetJson, DumpThenBuildGivesTheSameFile) {
  for (const char* name : {"version2.wls", "work.wls"}) {
    ItemTree tree;
    loadtreeviewfrombytes(tree, test::fixture(name));
    const Bytes saved = encodesetfile(tree);
    ItemTree rebuilt;
    treefromjson(json::parse(treetojson(tree, 3).dump()), rebuilt);
    EXPECT_EQ(encodesetfile(rebuilt), saved) << name;
  }
}

TEST(SetJson, MalformedDocumentsAreRefused) {
  for (const char* text : {R"([1, 2])", R"({"nodes": 5})", R"({"nodes": [7]})",
                           R"({"nodes": [{"folder": 3}]})", R"({"nodes": [{"children": {}}]})"}) {
    ItemTree tree;
    EXPECT_ANY_THROW(treefromjson(json::parse(text), tree)) << text;
  }
}

class WlsetTool : public ::testing::Test {
 protected:
  // Runs wlset with this test's own key folder; returns the exit code and output.
  int run(const std::string& arguments, std::string* output = nullptr) {
    const std::string command = "XDG_DATA_HOME='" + temp_.path().string() +
                                "' '" WL_PROGRAM_DIR "/wlset' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  test::TempFolder temp_;
};

// A damaged plain file fails with the reader's own message; only a file in
// the protected form is taken for one.
TEST_F(WlsetTool, CheckAndDumpReportTheLoadError) {
  const Bytes work = test::fixture("work.wls");
  const auto changed = [&work](std::size_t at, std::uint8_t value) {
    Bytes bytes = work;
    bytes[at] = value;
    return bytes;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;  // empty: the message names the file
  };
  const Case cases[] = {
      {"cut short", Bytes(work.begin(), work.begin() + 50), "Stream read error"},
      {"signature changed", changed(4, 0x46), setfilemessage::kWrongFormat},
      {"version too new", changed(10, 9), setfilemessage::kUnknownVersion},
      {"tree section too short", Bytes{4, 0, 0, 0, 0x45, 0x20, 0x56, 0},
       setfilemessage::kNotEnoughData},
      {"anchor chunk missing", changed(20, 7), setfilemessage::kAnchorMissing},
      {"protected form for someone else",
       [] {
         Bytes bytes{'W', 'L', 'P', 'R', 'O', 'T', '1', 0};
         bytes.resize(100, 0x5A);
         return bytes;
       }(),
       ""},
  };
  const fs::path bad = temp_.path() / "bad.wls";
  for (const Case& c : cases) {
    writefileatomically(bad, c.bytes);
    const std::string expected = c.message.empty()
                                     ? "Cannot open file \"" + bad.string() +
                                           "\". It is damaged or protected for another user.\n"
                                     : c.message + "\n";
    for (const char* command : {"check", "dump"}) {
      std::string output;
      EXPECT_EQ(run(std::string(command) + " '" + bad.string() + "'", &output), 1) << c.what;
      EXPECT_EQ(output, expected) << command << ": " << c.what;
    }
  }
  EXPECT_EQ(run(std::string("check '") + WL_FIXTURES_DIR + "/version1.wls'"), 0);
  EXPECT_EQ(run("frobnicate"), 2);
  for (const char* help : {"--help", "-h"}) {
    std::string output;
    EXPECT_EQ(run(std::string(help) + " 2>/dev/null; exit $?", &output),
              0);  // standard output only
    EXPECT_TRUE(output.starts_with("usage: wlset dump FILE")) << output;
    EXPECT_TRUE(output.ends_with("\n")) << output;
  }
}

TEST_F(WlsetTool, DumpsThisUsersProtectedWorkingSet) {
  SodiumDataProtection protection(temp_.path() / "wordloom" / "key");
  ItemTree tree;
  test::action(tree, *test::group(tree, tree.root(), "Secrets"), "pw", "me???hunter2", "4");
  const fs::path file = temp_.path() / "workingset.dat";
  writefileatomically(file, *protection.protect(encodesetfile(tree)));
  std::string output;
  ASSERT_EQ(run("dump '" + file.string() + "'", &output), 0) << output;
  const json document = json::parse(output);
  EXPECT_EQ(document["version"], 3);
  EXPECT_EQ(document["nodes"][0]["folder"], "Secrets");
  EXPECT_EQ(document["nodes"][0]["children"][0]["text"], "me???hunter2");
}

TEST_F(WlsetTool, BuildWritesAPlainSetFile) {
  const fs::path source = temp_.path() / "set.json";
  std::ofstream(source) << R"({"nodes": [{"folder": "Work"}]})";
  const fs::path target = temp_.path() / "out.wls";
  ::umask(022);
  ASSERT_EQ(run("build '" + source.string() + "' '" + target.string() + "'"), 0);
  EXPECT_EQ(readfile(target), test::fixture("work.wls"));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace wl
