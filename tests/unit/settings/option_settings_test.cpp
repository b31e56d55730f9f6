#include "settings/option_settings.h"

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "platform/xdg/xdg_autostart.h"
#include "test_support.h"

namespace wl {
namespace {

using test::writetext;

class OptionSettingsTest : public ::testing::Test {
 protected:
  std::unique_ptr<OptionSettings> make(
      const std::filesystem::path& executable = "/opt/wl/wordloom") {
    return std::make_unique<OptionSettings>(folder.path(), autostart, executable,
                                            [this](const std::string& m) { reports.push_back(m); });
  }
  std::string entry() const {
    const auto found = autostart.entries.find("Wordloom");
    return found == autostart.entries.end() ? "" : found->second;
  }

  test::TempFolder folder;
  test::RecordingAutostart autostart;
  std::vector<std::string> reports;
};

TEST_F(OptionSettingsTest, AFirstStartWithAnEmptyFolderWritesTheStartupEntry) {
  auto settings = make();
  settings->startup();
  EXPECT_EQ(entry(), "/opt/wl/wordloom a");
  EXPECT_TRUE(settings->options().boolean(Option::StartWithWindows));
  EXPECT_TRUE(settings->ignorelist().empty());
  EXPECT_EQ(settings->ignorenames().size(), 0u);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));  // start-up writes no file
}

TEST_F(OptionSettingsTest, TheStartupEntryFollowsTheExecutablesPlace) {
  make("/old/place/wordloom")->startup();
  EXPECT_EQ(entry(), "/old/place/wordloom a");
  make("/new place/wordloom")->startup();
  EXPECT_EQ(entry(), "/new place/wordloom a");
}

TEST_F(OptionSettingsTest, TheStartupEntryFollowsTheOptionAtOnceAndOnReload) {
  auto settings = make();
  settings->startup();
  settings->saveoptions();
  settings->options().setboolean(Option::StartWithWindows, false);  // the user's click
  EXPECT_EQ(entry(), "");
  settings->reload();  // Cancel: settings.ini says ticked
  EXPECT_TRUE(settings->options().boolean(Option::StartWithWindows));
  EXPECT_EQ(entry(), "/opt/wl/wordloom a");
}

TEST_F(OptionSettingsTest, AStartupLoadThatUnticksTheOptionDeletesTheEntry) {
  autostart.entries["Wordloom"] = "/somewhere/else a";
  writetext(folder / "settings.ini", "[Form5]\nsuiCheckBox3.checked=false\n");
  make()->startup();
  EXPECT_EQ(entry(), "");
  EXPECT_EQ(autostart.writes, 0);
}

TEST_F(OptionSettingsTest, FavoritesAreRebuiltWhenALoadChangesTheirOption) {
  auto settings = make();
  int rebuilds = 0;
  settings->effects().setfavoritesrebuild([&] { ++rebuilds; });
  writetext(folder / "settings.ini", "[Form5]\nsuiCheckBox13.checked=True\n");
  settings->startup();
  EXPECT_EQ(rebuilds, 0);  // already ticked: no change
  writetext(folder / "settings.ini", "[Form5]\nsuiCheckBox13.checked=False\n");
  settings->reload();
  EXPECT_EQ(rebuilds, 1);
  settings->options().setboolean(Option::FavoritesInTray, true);
  EXPECT_EQ(rebuilds, 2);
}

TEST_F(OptionSettingsTest, AFailingStartupEntryIsReportedAndTheLoadGoesOn) {
  autostart.fail = true;
  auto settings = make();
  settings->options().setboolean(Option::StartWithWindows, false);
  writetext(folder / "settings.ini",
            "[Form5]\nsuiCheckBox3.checked=True\nsuiCheckBox1.checked=True\n");
  settings->startup();
  EXPECT_TRUE(settings->options().boolean(Option::AlwaysShowActionMenu));
  EXPECT_EQ(reports, (std::vector<std::string>(2, "cannot write the start-up entry")));
}

TEST_F(OptionSettingsTest, ADamagedListIsReportedAndKeepsWhatWasRead) {
  ItemTree list;
  appendignoreentry(list, "/usr/bin/gedit");
  appendignoreentry(list, "/usr/bin/mousepad");
  Bytes bytes = writeignorelist(list);
  bytes.resize(bytes.size() - 3);
  writefileatomically(folder / "ignorelist.dat", bytes);
  auto settings = make();
  settings->startup();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Stream read error");
  EXPECT_TRUE(settings->ignorenames().contains("GEDIT"));
  EXPECT_FALSE(settings->ignorenames().contains("mousepad"));
  EXPECT_EQ(entry(), "/opt/wl/wordloom a");  // start-up went on
}

TEST_F(OptionSettingsTest, ReloadTakesBackTheListOnlyWhenItsFileExists) {
  auto settings = make();
  settings->startup();
  appendignoreentry(settings->ignorelist(), "/usr/bin/added");
  settings->reload();  // no ignorelist.dat yet: the entry stays and counts
  EXPECT_TRUE(settings->ignorenames().contains("added"));

  settings->saveignorelist();
  appendignoreentry(settings->ignorelist(), "/usr/bin/second");
  settings->rebuildignorenames();
  EXPECT_TRUE(settings->ignorenames().contains("second"));
  settings->reload();
  EXPECT_EQ(settings->ignorelist().toplevelcount(), 1u);
  EXPECT_FALSE(settings->ignorenames().contains("second"));
}

TEST(OptionSettingsOnTheDesktop, TheAutostartFileNamesTheProgram) {
  test::TempFolder folder;
  XdgAutostart autostart(folder / "autostart");
  OptionSettings settings(folder.path(), autostart, "/usr/lib/wordloom/wordloom", {});
  settings.startup();
  const std::filesystem::path file = folder / "autostart" / "Wordloom.desktop";
  EXPECT_NE(test::readtext(file).find("\nExec=\"/usr/lib/wordloom/wordloom\" a\n"),
            std::string::npos);
  settings.options().setboolean(Option::StartWithWindows, false);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace wl
