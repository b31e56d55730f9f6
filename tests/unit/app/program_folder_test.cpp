#include "app/program_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace wl {
namespace {

namespace fs = std::filesystem;

// /proc/self/exe stood in for by links of the test's own.
TEST(ProgramFolder, OnlyTheExecutablesOwnFolderIsEverTheProgramFolder) {
  std::string pattern = (fs::temp_directory_path() / "wlself.XXXXXX").string();
  const fs::path temp = ::mkdtemp(pattern.data());
  fs::create_symlink("/opt/wordloom/wordloom", temp / "installed");
  fs::create_symlink("wordloom", temp / "relative");
  struct Case {
    const char* link;
    std::optional<fs::path> folder;
  };
  const Case cases[] = {
      {"installed", fs::path("/opt/wordloom")},
      {"missing", std::nullopt},  // no /proc mounted
      {"relative", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(programfolder(temp / c.link), c.folder) << c.link;
  EXPECT_EQ(programfolder(), fs::read_symlink("/proc/self/exe").parent_path());
  EXPECT_NE(noprogramfoldertext(temp / "missing").find("wlk.dat"), std::string::npos);
  fs::remove_all(temp);
}

}  // namespace
}  // namespace wl
