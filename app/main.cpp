// The program entry: its own options (--help, --version, --settings,
// --backend); the desktop backend and Qt's platform to go with it; one
// instance per user; its folders; the windows created once in their order;
// the action keys; the tray when a first argument asks for it; the event
// loop until "Close", "Exit program", a signal or the session's end; then
// the options, the hooks and the window position, in that order.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSessionManager>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/about_box.h"
#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "menus/menu_style.h"
#include "platform/desktop_backend.h"
#include "platform/linux/instance_door.h"
#include "platform/linux/single_instance.h"
#include "platform/qt/message_pump.h"
#include "platform/xdg/xdg_folders.h"
#include "resources/pictures.h"
#include "ui/item_editor.h"
#include "ui/options_dialog.h"
#include "ui/position_marker.h"

namespace {

int signalpipe[2] = {-1, -1};

void onsignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = write(signalpipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  wl::CommandLine commandline = wl::parsecommandline(argc, argv);
  if (!commandline.error.empty()) {
    std::cerr << "wordloom: " << commandline.error << "\n\n" << wl::usagetext();
    return 2;
  }
  if (commandline.help || commandline.version) {
    std::cout << (commandline.help ? wl::usagetext() : wl::versiontext());
    return 0;
  }

  wl::SingleInstance instance;
  if (!instance.first()) {
    // Another instance runs: started from the menu, it shows its window;
    // with --picker, its search picker.
    if (commandline.picker) {
      wl::InstanceDoor::knock(wl::SingleInstance::runtimefolder(),
                              wl::InstanceDoor::Request::picker);
    } else if (commandline.rest.size() <= 2) {
      wl::InstanceDoor::knock();
    }
    return 0;  // either way this one ends silently
  }

  const auto executablefolder = wl::programfolder();
  if (!executablefolder) {
    std::cerr << wl::noprogramfoldertext() << '\n';
    return 1;
  }
  const wl::ProgramFolders folders =
      wl::locatefolders(*executablefolder, commandline.settings, wl::xdgconfighome());
  wl::ExceptionLog exceptionlog;

  // The program's windows live on the desktop whose keys it watches.
  const wl::SessionFacts session{std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_CURRENT_DESKTOP"),
                                 wl::waylandbackendbuilt(), wl::ibusbackendbuilt()};
  const wl::BackendKind backendkind = wl::choosebackend(commandline.backend, session);
  if (const std::string lack = wl::backendnotbuilt(backendkind); !lack.empty()) {
    std::cerr << "wordloom: cannot start: " << lack << '\n';
    return 1;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", wl::qtplatformfor(wl::desktopof(backendkind, session)));
  }
  // Qt's own event loop: GLib's would add a second poll to every wake-up,
  // and a key costs four of them (press and release, hook thread and GUI).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  int qtargc = static_cast<int>(commandline.rest.size()) - 1;
  wl::WordloomApplication application(qtargc, commandline.rest.data(), exceptionlog);
  QApplication::setApplicationName("Wordloom");
  QApplication::setApplicationDisplayName("Wordloom");
  QApplication::setDesktopFileName(QString::fromLatin1(wl::kDesktopEntryId));
  QApplication::setWindowIcon(wl::applicationicon());
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(new wl::MenuStyle);  // every menu of the program

  if (pipe2(signalpipe, O_CLOEXEC) != 0) return 1;
  // SIGHUP: the session ends without a session manager to say so.
  for (int number : {SIGTERM, SIGINT, SIGHUP}) signal(number, onsignal);
  wl::MessagePump signalpump(signalpipe[0], [] { QApplication::quit(); });

  std::string why;
  const auto backend = wl::makedesktopbackend(
      {backendkind, folders.libraries,
       [&exceptionlog](const std::string& message) { exceptionlog.add(message, "TForm1"); },
       [&exceptionlog](const std::string& reason) { exceptionlog.add(reason, "TApplication"); }},
      why);
  if (!backend) {
    std::cerr << "wordloom: cannot start: " << why << '\n';
    return 1;
  }
  if (const std::string lack = backend->typingunwatched(); !lack.empty()) {
    std::cerr << "wordloom: typing is not watched on this desktop: " << lack << '\n';
  }
  auto mainwindow = std::make_unique<wl::MainWindow>(folders, *backend, exceptionlog);
  mainwindow->KeyboardHook_Stop = [&backend] { backend->keycapture().endsession(); };
  mainwindow->FormCreate();
  auto editor = std::make_unique<wl::ItemEditor>(mainwindow->editorcontext());
  auto about = std::make_unique<wl::AboutBox>(nullptr);
  wl::MainWindow& window = *mainwindow;
  auto options = std::make_unique<wl::OptionsDialog>(
      window.optionscontext(),
      [&window] {
        window.program().loadoptions();
        window.applymonitoringoption();
      },
      [&window] { window.program().saveoptions(); });
  auto marker = std::make_unique<wl::PositionMarker>();
  mainwindow->setwindows({editor.get(), about.get(), options.get(), marker.get()});

  wl::InstanceDoor door;
  std::unique_ptr<wl::MessagePump> doorpump;
  if (door.fd() >= 0) {
    doorpump = std::make_unique<wl::MessagePump>(door.fd(), [&door, &window] {
      const auto request = door.takerequest();
      if (request == wl::InstanceDoor::Request::show) window.showmainwindow();
      if (request == wl::InstanceDoor::Request::picker) window.openpicker();
    });
  }

  backend->endondisplayloss([&window] { return window.program().saveoptions(); });
  mainwindow->program().setvk_triggers();
  mainwindow->fillfavorites();
  QObject::connect(&application, &QGuiApplication::commitDataRequest,
                   [&window](QSessionManager&) { window.WMQueryEndSession(); });
  char** arguments = commandline.rest.data();
  if (commandline.picker) {
    mainwindow->starttotray();
    mainwindow->openpicker();
  } else if (qtargc > 1 && arguments[1][0] != '\0') {
    mainwindow->starttotray();
  } else {
    mainwindow->show();
  }
  std::cerr << "wordloom: running\n";
  application.exec();

  options.reset();  // writes settings.ini first
  mainwindow->FormDestroy();
  return 0;
}
