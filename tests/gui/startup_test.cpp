// The main window's start-up and shut-down on the recording desktop.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>

#include "app/main_window.h"
#include "app/startup_messages.h"
#include "resources/pictures.h"
#include "tests/gui/fake_backend.h"
#include "tests/gui/program_folder.h"

namespace wl {
namespace {

const std::vector<std::string> kAllSteps = {"searchbox",      "hints",           "workingset",
                                            "loadworkingset", "windowposition",  "viewfonts",
                                            "setmousehook",   "startmonitoring", "firstgroup"};

// The warning boxes the main window shows; every other question is cancelled.
class RecordedPrompts : public CommandPrompts {
 public:
  void warning(QWidget*, const QString& title, const QString& text) override {
    EXPECT_EQ(title, "Warning!");
    warnings << text;
  }
  std::optional<QString> choosefolder(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> choosefile(QWidget*, const QString&) override { return std::nullopt; }
  bool confirm(QWidget*, const QString&) override { return false; }
  std::optional<QString> savesetfile(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> opensetfile(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> openappendfile(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> openautokeyfolder(QWidget*, const QString&) override {
    return std::nullopt;
  }
  void inform(QWidget*, const QString&, const QString&) override {}
  QStringList warnings;
};

// The stand-in keyboard hook of a program folder, told to refuse its start.
class StandInHook {
 public:
  explicit StandInHook(const std::filesystem::path& file)
      : library_(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    EXPECT_NE(library_, nullptr) << file;
  }
  ~StandInHook() {
    if (library_) dlclose(library_);
  }
  StandInHook(const StandInHook&) = delete;
  StandInHook& operator=(const StandInHook&) = delete;
  void refusestart(bool refuse) {
    using Refuse = void (*)(bool);
    reinterpret_cast<Refuse>(dlsym(library_, "FakeHook_RefuseStart"))(refuse);
  }

 private:
  void* library_;
};

struct Started {
  explicit Started(std::initializer_list<std::string> files) : folder(files) {}
  test::ProgramFolder folder;
  ExceptionLog log;
  test::FakeBackend services{folder};
  RecordedPrompts prompts;
  std::unique_ptr<MainWindow> window;

  void create() {
    window = std::make_unique<MainWindow>(folder.folders(), services, log);
    window->setcommandprompts(prompts);
  }
  const std::vector<std::string>& start() {
    create();
    return window->FormCreate();
  }
};

bool samepicture(const QIcon& shown, int picture) {
  return shown.pixmap(24).toImage() == programpicture(picture).pixmap(24).toImage();
}

// The three places that show whether monitoring runs.
void expectmonitoringshown(MainWindow& window, bool on) {
  EXPECT_EQ(window.tray().icon().toolTip(), on ? "Wordloom is active!" : "Wordloom is not active");
  EXPECT_EQ(window.frame().monitoringlabel()->text(), on ? "Disable" : "Enable");
  EXPECT_TRUE(samepicture(window.frame().monitoringpicture()->icon(),
                          on ? kMonitoringOnPicture : kMonitoringOffPicture));
  EXPECT_TRUE(
      samepicture(window.tray().icon().icon(), on ? kMonitoringOnPicture : kMonitoringOffPicture));
}

void expectcentred(MainWindow& window) {
  const QRect desktop = window.screen()->availableGeometry();
  EXPECT_EQ(window.geometry().center().x() / 2, desktop.center().x() / 2);
  EXPECT_EQ(window.geometry().center().y() / 2, desktop.center().y() / 2);
  EXPECT_EQ(window.size(), QSize(752, 556));
}

TEST(Startup, RunsEveryStepInOrderAndShowsTheFirstGroup) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  EXPECT_EQ(started.start(), kAllSteps);
  EXPECT_EQ(started.log.lines(), std::vector<std::string>());
  MainWindow& window = *started.window;
  EXPECT_TRUE(std::filesystem::exists(started.folder.settings() / "workingset.dat"));
  // The first group of the default set is focused and its actions listed.
  TreeNode* first = window.library().groups().nodeof(window.library().vtv().currentIndex());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, window.program().tree().root().firstchild());
  EXPECT_GT(window.library().actions().rowCount(), 0);
  EXPECT_EQ(window.library().actions().rows().front().sourcenode->parent(), first);
  EXPECT_TRUE(window.program().keyhook().Enabled());
  EXPECT_TRUE(window.tray().icon().isVisible());
  expectmonitoringshown(window, true);
  EXPECT_TRUE(started.prompts.warnings.isEmpty());
}

// A step that fails takes only the steps that need it along: the tray icon
// shows, the window is centred, monitoring shows off and a box says why.
struct FailedStart {
  const char* title;
  std::initializer_list<std::string> files;
  bool settingsfolderisafile;
  std::vector<std::string> failed;
  std::vector<std::string> skipped;
  MonitoringOffCause cause;
  const char* named;  // the cause as the warning names it
  bool workingsetloaded;
  // The class that logs the loader's reason for a missing hook library, or
  // nullptr when no library is missing.
  const char* loaderreportedby;
};

const FailedStart kFailedStarts[] = {
    {"mouse hook missing",
     {"default_set.wls", "wlk.dat"},
     false,
     {"setmousehook"},
     {"startmonitoring"},
     MonitoringOffCause::MouseHook,
     "wlm.dat",
     true,
     "TForm1"},
    {"keyboard hook missing",
     {"default_set.wls", "wlm.dat"},
     false,
     {},
     {},
     MonitoringOffCause::KeyboardHook,
     "wlk.dat",
     true,
     "TCPKeyHook"},
    {"default set missing",
     {"wlk.dat", "wlm.dat"},
     false,
     {"workingset", "loadworkingset"},
     {"startmonitoring", "firstgroup"},
     MonitoringOffCause::WorkingSet,
     "default_set.wls",
     false,
     nullptr},
    {"settings folder cannot be written",
     {"default_set.wls", "wlk.dat", "wlm.dat"},
     true,
     {"workingset", "loadworkingset"},
     {"startmonitoring", "firstgroup"},
     MonitoringOffCause::WorkingSet,
     "Settings",
     false,
     nullptr},
};

TEST(Startup, AFailedStepLeavesTheTrayIconTheWindowAndAWarningThatMonitoringIsOff) {
  for (const FailedStart& test : kFailedStarts) {
    SCOPED_TRACE(test.title);
    Started started{test.files};
    if (test.settingsfolderisafile) std::ofstream(started.folder.settings()) << "not a folder";
    started.start();
    MainWindow& window = *started.window;
    const StartupOutcome& outcome = window.startupoutcome();
    std::vector<std::string> failed;
    for (const auto& failure : outcome.failed) failed.push_back(failure.step);
    EXPECT_EQ(failed, test.failed);
    EXPECT_EQ(outcome.skipped, test.skipped);

    EXPECT_TRUE(window.tray().icon().isVisible());
    EXPECT_FALSE(window.program().keyhook().Enabled());
    expectmonitoringshown(window, false);
    ASSERT_EQ(started.prompts.warnings.size(), 1);
    const std::string text = started.prompts.warnings.front().toStdString();
    EXPECT_EQ(text.rfind(kMonitoringOffHeading, 0), 0u) << text;
    EXPECT_NE(text.find(test.named), std::string::npos) << text;
    const std::string detail = test.cause == MonitoringOffCause::WorkingSet
                                   ? *outcome.failure("workingset")
                                   : std::string();
    EXPECT_EQ(text, monitoringoffwarning(test.cause, detail, started.folder.settings()));

    // The loader's own reason is in the exception log.
    std::vector<std::string> loaderlines;
    for (const std::string& line : started.log.lines()) {
      if (line.find(": cannot open shared object file: No such file or directory") !=
          std::string::npos)
        loaderlines.push_back(line);
    }
    if (test.loaderreportedby != nullptr) {
      const std::string expected = "[EXCEPTION] " + (started.folder.path() / test.named).string() +
                                   ": cannot open shared object file: No such file or directory_" +
                                   test.loaderreportedby;
      EXPECT_EQ(loaderlines, std::vector<std::string>{expected});
    } else {
      EXPECT_TRUE(loaderlines.empty());
    }

    // The window works: centred, and showing the first group when the working
    // set loaded.
    expectcentred(window);
    EXPECT_EQ(window.library().vtv().currentIndex().isValid(), test.workingsetloaded);
    EXPECT_EQ(window.library().actions().rowCount() > 0, test.workingsetloaded);
    EXPECT_EQ(window.program().tree().empty(), !test.workingsetloaded);
  }
}

TEST(Startup, AnUnreadableWinposLeavesTheWindowCentredAndTheRestRunning) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  std::filesystem::create_directories(started.folder.settings() / "winpos.ini");
  started.start();
  MainWindow& window = *started.window;
  std::vector<std::string> failed;
  for (const auto& failure : window.startupoutcome().failed) failed.push_back(failure.step);
  EXPECT_EQ(failed, std::vector<std::string>{"windowposition"});
  expectcentred(window);
  EXPECT_TRUE(window.program().keyhook().Enabled());
  expectmonitoringshown(window, true);
  EXPECT_TRUE(window.library().vtv().currentIndex().isValid());
  EXPECT_TRUE(started.prompts.warnings.isEmpty());
}

TEST(Startup, ShutDownWritesWinposAndTheNextStartRestoresIt) {
  test::ProgramFolder folder{"default_set.wls", "wlk.dat", "wlm.dat"};
  ExceptionLog log;
  test::FakeBackend services{folder};
  QRect placed;
  {
    MainWindow window(folder.folders(), services, log);
    window.FormCreate();
    window.setGeometry(40, 30, 900, 640);
    placed = window.geometry();
    window.frame().maximizeorrestore();
    window.FormDestroy();
  }
  const auto winpos = folder.settings() / "winpos.ini";
  ASSERT_TRUE(std::filesystem::exists(winpos));
  std::ifstream in(winpos);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[Form1]"), std::string::npos);
  EXPECT_NE(text.find("width=900"), std::string::npos);
  EXPECT_NE(text.find("label6.caption=Restore"), std::string::npos);

  MainWindow again(folder.folders(), services, log);
  again.FormCreate();
  EXPECT_EQ(again.geometry(), placed);
  // The window starts normal; the caption comes back as it was.
  EXPECT_FALSE(again.frame().maximized());
  EXPECT_EQ(again.placement().current().label6caption, "Restore");
  EXPECT_EQ(log.lines(), std::vector<std::string>());
}

TEST(Startup, WithoutWinposTheWindowIsCentred) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  started.start();
  expectcentred(*started.window);
}

TEST(Frame, MaximizeFillsTheWorkAreaAndRestoreReturns) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  started.start();
  MainWindow& window = *started.window;
  window.setGeometry(10, 20, 800, 600);
  window.frame().maximizeorrestore();
  EXPECT_TRUE(window.frame().maximized());
  EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());
  window.frame().maximizeorrestore();
  EXPECT_FALSE(window.frame().maximized());
  EXPECT_EQ(window.geometry(), QRect(10, 20, 800, 600));
  EXPECT_EQ(window.placement().current().label6caption, "Maximize");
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
  window.togglemonitoring();
  EXPECT_EQ(window.tray().icon().toolTip(), "Wordloom is not active");
  EXPECT_EQ(window.frame().monitoringlabel()->text(), "Enable");
  EXPECT_FALSE(window.program().options().boolean(Option::MonitoringEnabled));
  EXPECT_FALSE(window.program().keyhook().Enabled());
  window.togglemonitoring();
  EXPECT_EQ(window.tray().icon().toolTip(), "Wordloom is active!");
  EXPECT_EQ(window.frame().monitoringlabel()->text(), "Disable");
  EXPECT_TRUE(window.program().options().boolean(Option::MonitoringEnabled));
}

TEST(Startup, ADesktopThatLetsNoProgramWatchTypingIsNamedAndTheWindowsStillWork) {
  Started started{"default_set.wls", "wlm.dat"};
  started.services.unwatched = "the Wayland compositor does not offer zwp_input_method_manager_v2";
  started.start();
  MainWindow& window = *started.window;
  expectmonitoringshown(window, false);
  ASSERT_EQ(started.prompts.warnings.size(), 1);
  const std::string warning = started.prompts.warnings.front().toStdString();
  EXPECT_EQ(warning, monitoringoffwarning(MonitoringOffCause::Desktop, started.services.unwatched));
  EXPECT_NE(warning.find("zwp_input_method_manager_v2."), std::string::npos) << warning;
  EXPECT_EQ(warning.find("wlk.dat"), std::string::npos) << warning;
  // Switching on again says the same, not a word about the hook library.
  window.togglemonitoring();
  ASSERT_EQ(started.prompts.warnings.size(), 2);
  EXPECT_EQ(started.prompts.warnings.back().toStdString(), warning);
  // The actions are there to see and use from the windows.
  EXPECT_GT(window.library().actions().rowCount(), 0);
  EXPECT_TRUE(window.tray().icon().isVisible());
}

TEST(Frame, ASwitchOnThatFailsShowsOffAndSaysWhyAndTheNextOneRetries) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  started.start();
  MainWindow& window = *started.window;
  StandInHook hook(started.folder.path() / "wlk.dat");
  window.togglemonitoring();
  hook.refusestart(true);
  window.togglemonitoring();
  EXPECT_FALSE(window.program().keyhook().Enabled());
  expectmonitoringshown(window, false);
  ASSERT_EQ(started.prompts.warnings.size(), 1);
  EXPECT_EQ(started.prompts.warnings.front().toStdString(),
            monitoringoffwarning(MonitoringOffCause::KeyboardHook));
  // The user's choice stays on, for the next start.
  EXPECT_TRUE(window.program().options().boolean(Option::MonitoringEnabled));

  hook.refusestart(false);
  window.togglemonitoring();
  EXPECT_TRUE(window.program().keyhook().Enabled());
  expectmonitoringshown(window, true);
  EXPECT_EQ(started.prompts.warnings.size(), 1);
}

// The saved option applied once the options are loaded: it switches a running
// monitoring off, and never switches on one that did not start.
TEST(Frame, TheSavedOptionOnlyEverSwitchesMonitoringOff) {
  struct Case {
    bool hookstarts;
    bool saved;
    bool running;
  };
  for (const Case test : {Case{true, true, true}, Case{true, false, false},
                          Case{false, true, false}, Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "starts " << test.hookstarts << ", saved " << test.saved);
    Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
    StandInHook hook(started.folder.path() / "wlk.dat");
    hook.refusestart(!test.hookstarts);
    started.start();
    hook.refusestart(false);  // a start now would succeed: none may happen
    MainWindow& window = *started.window;
    window.program().options().setboolean(Option::MonitoringEnabled, test.saved);
    window.applymonitoringoption();
    EXPECT_EQ(window.program().keyhook().Enabled(), test.running);
    expectmonitoringshown(window, test.running);
    EXPECT_EQ(window.program().options().boolean(Option::MonitoringEnabled), test.saved);
  }
}

TEST(Frame, CloseToTrayHidesTheWindowOnlyBehindAVisibleTrayIcon) {
  struct Case {
    bool notificationarea;
    bool iconshown;
    bool hidden;
  };
  for (const Case test :
       {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message()
                 << "area " << test.notificationarea << ", icon " << test.iconshown);
    Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
    started.start();
    MainWindow& window = *started.window;
    window.tray().notificationarea = [&test] { return test.notificationarea; };
    if (!test.iconshown) window.tray().icon().hide();
    window.show();
    window.closetotray();
    EXPECT_TRUE(window.intray());
    EXPECT_EQ(window.isHidden(), test.hidden);
    // Otherwise the window goes to the task bar, where the user finds it.
    EXPECT_EQ(window.isMinimized(), !test.hidden);
  }
}

TEST(Frame, DiagnosticViewTogglesItsTimer) {
  Started started{"default_set.wls", "wlk.dat", "wlm.dat"};
  started.start();
  MainWindow& window = *started.window;
  window.show();
  EXPECT_FALSE(window.diagnostics().shown());
  window.diagnostics().toggle();
  EXPECT_TRUE(window.diagnostics().shown());
  window.diagnostics().toggle();
  EXPECT_FALSE(window.diagnostics().shown());
}

}  // namespace
}  // namespace wl
