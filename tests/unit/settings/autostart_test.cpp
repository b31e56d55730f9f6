/*
 * Checks how a start entry for the login session is placed, worded and kept on disk. Two tables
 * cover the pure steps: choosing the folder from the environment values and quoting the command
 * for the Exec line. The other tests write real files in a temporary folder, where a second write
 * must replace the first and a folder that cannot be made must raise AutostartError.
 */
#include <gtest/gtest.h>

#include "platform/xdg/xdg_autostart.h"
#include "test_support.h"

namespace wl {
namespace {

TEST(XdgAutostart, TheFolderFollowsTheXdgRules) {
  struct Case {
    // Null stands for a variable that is not set; the table expects the same folder for an empty
    // one.
    const char* xdgconfighome;
    const char* home;
    std::string_view folder;
  };
  const Case cases[] = {
      {"/cfg", "/home/u", "/cfg/autostart"},
      {nullptr, "/home/u", "/home/u/.config/autostart"},
      {"", "/home/u", "/home/u/.config/autostart"},
      {"relative/cfg", "/home/u", "/home/u/.config/autostart"},  // ignored when not absolute
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xdgautostartfolder(c.xdgconfighome, c.home), c.folder) << c.folder;
  }
  EXPECT_FALSE(xdgautostartfolder(nullptr, nullptr).empty());  // the user database's home
}

TEST(XdgAutostart, TheExecLineQuotesAFullPathAndEscapesWhatItMust) {
  struct Case {
    std::string_view program;
    std::string_view exec;
  };
  // Special characters are escaped twice, once for the quoted argument and once for the desktop
  // file's string value. A quote becomes \" and then \\", and a single backslash ends up as four.
  // A percent sign is doubled, as it would otherwise start a field code, and a line break is
  // written as \n to keep the entry on one line.
  const Case cases[] = {
      {"/opt/wordloom/wordloom", R"("/opt/wordloom/wordloom" a)"},
      {"/home/me/My Apps/wordloom", R"("/home/me/My Apps/wordloom" a)"},
      {"/x/\"q\"/$HOME/`id`/w", R"("/x/\\"q\\"/\\$HOME/\\`id\\`/w" a)"},
      {"/x/back\\slash/w", R"("/x/back\\\\slash/w" a)"},
      {"/x/100%/w", R"("/x/100%%/w" a)"},
      {"/x/new\nline/w", R"("/x/new\nline/w" a)"},
      {"wordloom", "wordloom a"},  // an installed program, found on the PATH
      {"my loom", R"("my loom" a)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktopexecline({c.program, "a"}), c.exec) << c.program;
  }
}

TEST(XdgAutostart, WritesReplacesAndDeletesTheEntryFile) {
  test::TempFolder folder;
  XdgAutostart autostart(folder / "config" / "autostart");  // created on first write
  const std::filesystem::path file = folder / "config" / "autostart" / "Wordloom.desktop";

  autostart.writeentry("Wordloom", {"/old/place/wordloom", "a"});
  autostart.writeentry("Wordloom", {"/new place/wordloom", "a"});
  // The whole text is compared, so any remains of the first, different path would show.
  EXPECT_EQ(test::readtext(file),
            "[Desktop Entry]\nType=Application\nName=Wordloom\n"
            "Exec=\"/new place/wordloom\" a\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind

  autostart.deleteentry("Wordloom");
  EXPECT_FALSE(std::filesystem::exists(file));
  autostart.deleteentry("Wordloom");  // absent: nothing happens
}

TEST(XdgAutostart, AFolderThatCannotBeMadeIsReported) {
  test::TempFolder folder;
  // A plain file in the place of the parent folder makes creating the folder fail whatever rights
  // the user running the test has.
  test::writetext(folder / "config", "a file where the folder should be");
  XdgAutostart autostart(folder / "config" / "autostart");
  EXPECT_THROW(autostart.writeentry("Wordloom", {"/w", "a"}), AutostartError);
  autostart.deleteentry("Wordloom");  // cannot be reached: nothing happens
  EXPECT_THROW(XdgAutostart({}).writeentry("Wordloom", {"/w", "a"}), AutostartError);
}

}  // namespace
}  // namespace wl
