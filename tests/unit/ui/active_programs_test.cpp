#include "ui/active_programs.h"

#include <gtest/gtest.h>

#include <map>

namespace wl {
namespace {

TEST(ActivePrograms, SortedWithoutRegardToCaseEachOnceOwnProgramLeftOut) {
  const std::map<WindowHandle, std::string> programs = {
      {1, "/usr/bin/Zed"},
      {2, "/usr/bin/alpha"},
      {3, "/opt/wordloom/wordloom"},  // this program
      {4, ""},                        // a path that cannot be read
      {5, "/usr/bin/ALPHA"},          // differs only in case: the same entry
      {6, "/usr/bin/alpha"},          // a second window of the same program
      {7, "/usr/bin/beta"},
      {8, "/OPT/wordloom/wordloom"},  // own path is compared exactly
  };
  const std::vector<WindowHandle> windows = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const auto pathof = [&programs](WindowHandle window) {
    const auto found = programs.find(window);
    return found == programs.end() ? std::string() : found->second;
  };
  EXPECT_EQ(fillactiveprograms(windows, pathof, "/opt/wordloom/wordloom"),
            (std::vector<std::string>{"/OPT/wordloom/wordloom", "/usr/bin/alpha", "/usr/bin/beta",
                                      "/usr/bin/Zed"}));
}

TEST(ActivePrograms, NoWindowsGiveAnEmptyList) {
  EXPECT_TRUE(fillactiveprograms(
                  {}, [](WindowHandle) { return std::string("/x"); }, "/y")
                  .empty());
}

}  // namespace
}  // namespace wl
