/*
 * Checks how the program finds its own folder, how it derives the libraries, data and settings
 * folders from it, and how the command line can override the settings folder and the backend. The
 * folder tests work on real directories and links under a fresh temporary folder, which is removed
 * afterwards. The command line tests go through parsed, which returns the arguments left over and
 * hands the parsed options back through its second parameter.
 */
#include "app/program_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "app/command_line.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// mkdtemp replaces the X's in place and creates the folder, hence the writable string. The caller
// has to remove the folder.
fs::path tempfolder() {
  std::string pattern = (fs::temp_directory_path() / "wlfolders.XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// /proc/self/exe stood in for by links of the test's own.
TEST(ProgramFolder, OnlyTheExecutablesOwnFolderIsEverTheProgramFolder) {
  // The link targets need not exist, because the expected folder comes from the link's text:
  // "/opt/wordloom/wordloom" gives "/opt/wordloom". A relative target gives no folder, as it does
  // not say where it starts from.
  const fs::path temp = tempfolder();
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

// Lays out a portable folder and an installation prefix side by side. config_ is named but not
// created, so the tests show which path is chosen, not that it exists.
class LocateFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(portable_);
    fs::create_directories(prefix_ / "bin");
    fs::create_directories(prefix_ / "lib" / "wordloom");
    std::ofstream(prefix_ / "lib" / "wordloom" / "wlk.dat") << "library";
  }
  void TearDown() override {
    // The read-only test leaves portable_ without write permission and with a Settings folder
    // inside, which remove_all could not delete from it.
    fs::permissions(portable_, fs::perms::owner_all);
    fs::remove_all(temp_);
  }

  // Must stay the first member: the paths below are built from it, and members are initialised in
  // the order of declaration.
  fs::path temp_ = tempfolder();
  fs::path portable_ = temp_ / "portable";
  fs::path prefix_ = temp_ / "usr";
  fs::path config_ = temp_ / "home" / ".config";
};

TEST_F(LocateFolders, AnInstalledProgramKeepsTheUsersFilesInTheUsersConfigurationFolder) {
  // Also when root could write beside the executable and a Settings folder is there.
  fs::create_directories(prefix_ / "bin" / "Settings");
  // The prefix has no share folder, so the data path is expected even where nothing is there yet.
  const ProgramFolders folders = locatefolders(prefix_ / "bin", std::nullopt, config_);
  EXPECT_TRUE(folders.installed);
  EXPECT_EQ(folders.libraries, prefix_ / "lib" / "wordloom");
  EXPECT_EQ(folders.data, prefix_ / "share" / "wordloom");
  EXPECT_EQ(folders.settings, config_ / "wordloom");
}

TEST_F(LocateFolders, APortableFolderKeepsEverythingSideBySide) {
  struct Case {
    const char* what;
    fs::path folder;
    std::optional<fs::path> settings;
    fs::path expected;
  };
  fs::create_directories(temp_ / "elsewhere" / "bin");  // a "bin" without the private folder
  const Case cases[] = {
      {"writable folder", portable_, std::nullopt, portable_ / "Settings"},
      {"bin of no installation", temp_ / "elsewhere" / "bin", std::nullopt,
       temp_ / "elsewhere" / "bin" / "Settings"},
      {"the user's choice", portable_, temp_ / "mine", temp_ / "mine"},
      {"the user's choice, installed", prefix_ / "bin", temp_ / "mine", temp_ / "mine"},
  };
  // A folder given by the user wins over both layouts. Without one, a folder called "bin" still
  // counts as portable when no lib/wordloom stands next to it.
  for (const Case& c : cases) {
    const ProgramFolders folders = locatefolders(c.folder, c.settings, config_);
    EXPECT_EQ(folders.settings, c.expected) << c.what;
    if (c.folder == portable_) {
      EXPECT_FALSE(folders.installed) << c.what;
      EXPECT_EQ(folders.libraries, portable_) << c.what;
      EXPECT_EQ(folders.data, portable_) << c.what;
    }
  }
}

TEST_F(LocateFolders, AReadOnlyPortableFolderUsesItsSettingsOrTheUsersConfigurationFolder) {
  // Permission bits do not stop root, so the folder would still be writable and the expectations
  // would not hold.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::permissions(portable_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(locatefolders(portable_, std::nullopt, config_).settings, config_ / "wordloom");
  // With an empty configuration path there is nowhere else to go, so the folder beside the program
  // is named although it cannot be created now.
  EXPECT_EQ(locatefolders(portable_, std::nullopt, {}).settings, portable_ / "Settings")
      << "no home folder known";
  // Write permission has to come back for a moment to create Settings. The folder is then closed
  // again, while Settings itself stays writable and is therefore used.
  fs::permissions(portable_, fs::perms::owner_all);
  fs::create_directories(portable_ / "Settings");
  fs::permissions(portable_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(locatefolders(portable_, std::nullopt, config_).settings, portable_ / "Settings");
}

// Replaces the whole of line on each call, so no option carries over from an earlier one. The list
// must end in a null pointer, as argv does; that entry is checked and then left out of the result.
std::vector<std::string> parsed(std::initializer_list<const char*> arguments, CommandLine& line) {
  std::vector<char*> argv;
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
  line = parsecommandline(static_cast<int>(argv.size()), argv.data());
  std::vector<std::string> rest;
  EXPECT_EQ(line.rest.back(), nullptr);
  for (char* argument : line.rest) {
    if (argument != nullptr) rest.emplace_back(argument);
  }
  return rest;
}

TEST(CommandLine, TakesItsOwnOptionsAndLeavesTheRestForQtAndTheTray) {
  CommandLine line;
  using Rest = std::vector<std::string>;
  EXPECT_EQ(parsed({"wordloom", "a"}, line), (Rest{"wordloom", "a"}));
  EXPECT_FALSE(line.settings);
  EXPECT_EQ(parsed({"wordloom", "--settings", "/tmp/mine", "a"}, line), (Rest{"wordloom", "a"}));
  EXPECT_EQ(line.settings, fs::path("/tmp/mine"));
  // The path is tidied without looking at the disk: "/x/.." drops out and the closing slash stays.
  // Options the program does not know remain in their order, with their values.
  EXPECT_EQ(parsed({"wordloom", "--settings=/x/../tmp/mine/", "-display", ":3"}, line),
            (Rest{"wordloom", "-display", ":3"}));
  EXPECT_EQ(line.settings, fs::path("/tmp/mine/"));
  // A relative folder is tied to the current folder at parsing time, so a later change of
  // directory cannot move it.
  parsed({"wordloom", "--settings", "relative"}, line);
  EXPECT_EQ(line.settings, fs::current_path() / "relative");
  EXPECT_TRUE(line.error.empty());
  parsed({"wordloom", "--help"}, line);
  EXPECT_TRUE(line.help);
  parsed({"wordloom", "--version"}, line);
  EXPECT_TRUE(line.version);
  EXPECT_NE(usagetext().find("--settings DIR"), std::string::npos);
}

TEST(CommandLine, TakesTheBackendByItsName) {
  CommandLine line;
  using Rest = std::vector<std::string>;
  EXPECT_EQ(parsed({"wordloom", "--backend", "x11", "a"}, line), (Rest{"wordloom", "a"}));
  EXPECT_EQ(line.backend, BackendKind::x11);
  EXPECT_EQ(parsed({"wordloom", "--backend=wayland"}, line), (Rest{"wordloom"}));
  EXPECT_EQ(line.backend, BackendKind::wayland);
  parsed({"wordloom", "a"}, line);
  EXPECT_FALSE(line.backend) << "the session decides";
  // A missing value, an empty one and an unknown name give the same kind of error, which shows the
  // expected form.
  for (const char* bad : {"--backend", "--backend=", "--backend=gnome"}) {
    parsed({"wordloom", bad}, line);
    EXPECT_NE(line.error.find("--backend NAME"), std::string::npos) << bad;
  }
  parsed({"wordloom", "--backend", "mir"}, line);
  EXPECT_FALSE(line.backend);
  EXPECT_NE(usagetext().find("--backend"), std::string::npos);
}

TEST(CommandLine, ASettingsOptionWithoutAFolderIsAnError) {
  CommandLine line;
  for (const char* bad : {"--settings", "--settings="}) {
    parsed({"wordloom", bad}, line);
    EXPECT_NE(line.error.find("--settings DIR"), std::string::npos) << bad;
    EXPECT_FALSE(line.settings) << bad;
  }
}

}  // namespace
}  // namespace wl
