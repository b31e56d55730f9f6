#include "settings/ignore_names.h"

#include <gtest/gtest.h>

#include "settings/ignore_list.h"

namespace wl {
namespace {

std::vector<std::string> names(const IgnoreNames& ignorenames) {
  return {ignorenames.names().begin(), ignorenames.names().end()};
}

TEST(IgnoreNames, HoldTheTickedFileNamesSortedOnceWithoutRegardToCase) {
  ItemTree list;
  appendignoreentry(list, "/usr/bin/zed");
  appendignoreentry(list, "C:\\Apps\\App.EXE");
  appendignoreentry(list, "/other/place/app.exe");  // the same name in another folder
  appendignoreentry(list, "/usr/bin/Mousepad", false);
  appendignoreentry(list, "/usr/bin/beta");
  IgnoreNames ignorenames;
  ignorenames.add("stale");
  fillignorelist(list, true, true, ignorenames);
  EXPECT_EQ(names(ignorenames), (std::vector<std::string>{"App.EXE", "beta", "zed"}));
}

TEST(IgnoreNames, UntickingOneOfTwoEntriesOfTheSameNameKeepsTheName) {
  ItemTree list;
  appendignoreentry(list, "/a/editor");
  TreeNode& second = appendignoreentry(list, "/b/EDITOR");
  IgnoreNames ignorenames;
  list.root().child(0)->check_state = checkstate::kUnchecked;
  fillignorelist(list, true, true, ignorenames);
  EXPECT_EQ(names(ignorenames), (std::vector<std::string>{"EDITOR"}));
  second.check_state = checkstate::kUnchecked;
  fillignorelist(list, true, true, ignorenames);
  EXPECT_EQ(ignorenames.size(), 0u);
}

TEST(IgnoreNames, TheFlagsChooseTheEntriesAndTheirForm) {
  ItemTree list;
  appendignoreentry(list, "/usr/bin/vi");
  appendignoreentry(list, "/bin/vi", false);
  struct Case {
    bool checkedonly;
    bool filenameonly;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {true, true, {"vi"}},
      {false, true, {"vi"}},
      {true, false, {"/usr/bin/vi"}},
      {false, false, {"/bin/vi", "/usr/bin/vi"}},
  };
  for (const Case& c : cases) {
    IgnoreNames ignorenames;
    fillignorelist(list, c.checkedonly, c.filenameonly, ignorenames);
    EXPECT_EQ(names(ignorenames), c.names) << c.checkedonly << c.filenameonly;
  }
}

TEST(IgnoreNames, LookupIgnoresLetterCase) {
  IgnoreNames ignorenames;
  for (const char* name : {"App.EXE", "mousepad", "Zed", "a", "abc"}) ignorenames.add(name);
  for (const char* name : {"app.exe", "APP.EXE", "MousePad", "zed", "A", "ABC"}) {
    EXPECT_TRUE(ignorenames.contains(name)) << name;
  }
  for (const char* name : {"app", "app.exe ", "", "ab", "mousepad2", "\xC3\x84pp.exe"}) {
    EXPECT_FALSE(ignorenames.contains(name)) << name;
  }
}

}  // namespace
}  // namespace wl
