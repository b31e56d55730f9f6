// The main window's start-up and shut-down on the recording desktop.

#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>

#include "app/main_window.h"
#include "app/startup_messages.h"
#include "tests/gui/fake_desktop_services.h"
#include "tests/gui/program_folder.h"

namespace wl {
namespace {

const std::vector<std::string> kAllSteps = {
    "searchbox",      "hints",     "workingset",   "trayicon",        "loadworkingset",
    "windowposition", "viewfonts", "setmousehook", "startmonitoring", "firstgroup"};

struct Started {
  explicit Started(std::initializer_list<std::string> files) : folder(files) {}
  test::ProgramFolder folder;
  ExceptionLog log;
  test::FakeDesktopServices services;
  std::unique_ptr<MainWindow> window;

  const std::vector<std::string>& start() {
    window = std::make_unique<MainWindow>(folder.path(), services, log);
    return window->FormCreate();
  }
};

TEST(Startup, RunsEveryStepInOrderAndShowsTheFirstGroup) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  EXPECT_EQ(started.start(), kAllSteps);
  // Without an X display the keyboard hook cannot start: that is logged, and
  // the sequence goes on.
  for (const std::string& line : started.log.lines())
    EXPECT_EQ(line, exceptionline(kKeyHookNotStarted, "TForm1"));
  MainWindow& window = *started.window;
  EXPECT_TRUE(std::filesystem::exists(started.folder.settings() / "workingset.dat"));
  // The first group of the default set is focused and its actions listed.
  TreeNode* first = window.groups().nodeof(window.vtv().currentIndex());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, window.program().tree().root().firstchild());
  EXPECT_GT(window.actions().rowCount(), 0);
  EXPECT_EQ(window.actions().rows().front().sourcenode->parent(), first);
}

TEST(Startup, MissingMouseHookEndsTheSequenceWithOneLogLine) {
  Started started{"default_set.wls", "wlk.dat"};
  const auto& completed = started.start();
  EXPECT_EQ(completed, std::vector<std::string>(kAllSteps.begin(), kAllSteps.begin() + 7));
  ASSERT_EQ(started.log.lines().size(), 1u);
  EXPECT_EQ(started.log.lines().front(), "[EXCEPTION] No se pudo cargar la DLL_TForm1");
  // Keyboard monitoring never started and no group is shown.
  EXPECT_FALSE(started.window->program().keyhook().Enabled());
  EXPECT_FALSE(started.window->vtv().currentIndex().isValid());
  EXPECT_EQ(started.window->actions().rowCount(), 0);
  // The working set was loaded before the failing step.
  EXPECT_FALSE(started.window->program().tree().empty());
}

TEST(Startup, ShutDownWritesWinposAndTheNextStartRestoresIt) {
  test::ProgramFolder folder{"default_set.wls", "wlk.dat", "wlm.dat"};
  ExceptionLog log;
  test::FakeDesktopServices services;
  QRect placed;
  {
    MainWindow window(folder.path(), services, log);
    window.FormCreate();
    window.setGeometry(40, 30, 900, 640);
    placed = window.geometry();
    window.maximizeorrestore();
    window.FormDestroy();
  }
  const auto winpos = folder.settings() / "winpos.ini";
  ASSERT_TRUE(std::filesystem::exists(winpos));
  std::ifstream in(winpos);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[Form1]"), std::string::npos);
  EXPECT_NE(text.find("width=900"), std::string::npos);
  EXPECT_NE(text.find("label6.caption=Restore"), std::string::npos);

  MainWindow again(folder.path(), services, log);
  again.FormCreate();
  EXPECT_EQ(again.geometry(), placed);
  // The window starts normal; the caption comes back as it was.
  EXPECT_FALSE(again.maximized());
  EXPECT_EQ(again.currentgeometry().label6caption, "Restore");
  for (const std::string& line : log.lines())
    EXPECT_EQ(line, exceptionline(kKeyHookNotStarted, "TForm1"));
}

TEST(Startup, WithoutWinposTheWindowIsCentred) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  started.start();
  MainWindow& window = *started.window;
  const QRect desktop = window.screen()->availableGeometry();
  EXPECT_EQ(window.geometry().center().x() / 2, desktop.center().x() / 2);
  EXPECT_EQ(window.size(), QSize(752, 556));
}

TEST(Frame, MaximizeFillsTheWorkAreaAndRestoreReturns) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  started.start();
  MainWindow& window = *started.window;
  window.setGeometry(10, 20, 800, 600);
  window.maximizeorrestore();
  EXPECT_TRUE(window.maximized());
  EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());
  window.maximizeorrestore();
  EXPECT_FALSE(window.maximized());
  EXPECT_EQ(window.geometry(), QRect(10, 20, 800, 600));
  EXPECT_EQ(window.currentgeometry().label6caption, "Maximize");
}

TEST(Frame, MaximizedGeometryLeavesTheTaskbarUncovered) {
  // A 1080-pixel screen with a 40-pixel taskbar at the bottom.
  EXPECT_EQ(maximizedgeometry(QRect(0, 0, 1920, 1040)).height(), 1040);
  EXPECT_EQ(maximizedgeometry(QRect(0, 30, 1920, 1050)), QRect(0, 30, 1920, 1050));
}

TEST(Frame, MonitoringSwitchFollowsEverywhere) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  started.start();
  MainWindow& window = *started.window;
  window.EnableDisable1Click();
  EXPECT_EQ(window.tray().icon().toolTip(), "Wordloom is not active");
  EXPECT_EQ(window.monitoringlabel()->text(), "Enable");
  EXPECT_FALSE(window.program().options().boolean(Option::MonitoringEnabled));
  EXPECT_FALSE(window.program().keyhook().Enabled());
  window.EnableDisable1Click();
  EXPECT_EQ(window.tray().icon().toolTip(), "Wordloom is active!");
  EXPECT_EQ(window.monitoringlabel()->text(), "Disable");
  EXPECT_TRUE(window.program().options().boolean(Option::MonitoringEnabled));
}

TEST(Frame, DiagnosticViewTogglesItsTimer) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  started.start();
  MainWindow& window = *started.window;
  window.show();
  EXPECT_FALSE(window.diagnosticsshown());
  window.togglediagnostics();
  EXPECT_TRUE(window.diagnosticsshown());
  window.togglediagnostics();
  EXPECT_FALSE(window.diagnosticsshown());
}

}  // namespace
}  // namespace wl
