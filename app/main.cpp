// The program entry: one instance per user; the windows created once in
// their order; the action keys; the tray when a first argument asks for it;
// the event loop until "Close", "Exit program", a signal or the session's
// end; then the options, the hooks and the window position, in that order.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSessionManager>
#include <filesystem>
#include <iostream>

#include "app/about_box.h"
#include "app/application.h"
#include "app/display_loss.h"
#include "app/main_window.h"
#include "app/message_pump.h"
#include "app/program_folder.h"
#include "app/shared_library.h"
#include "app/single_instance.h"
#include "app/x11_desktop_services.h"
#include "hooks/keyboard_hook.h"
#include "menus/menu_style.h"
#include "platform/x11/x_connection.h"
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

// The executable binds KeyboardHook_Start and KeyboardHook_Stop of wlk.dat
// when it starts: without them it does not run.
struct KeyboardHookBinding {
  void* library = nullptr;
  KeyboardHookStartProc start = nullptr;
  KeyboardHookStopProc stop = nullptr;
};

bool bindkeyboardhook(const std::filesystem::path& folder, KeyboardHookBinding& binding,
                      wl::ExceptionLog& log) {
  const auto file = folder / wl::kKeyboardHookFile;
  binding.library = wl::loadsharedlibrary(
      file, [&log](const std::string& reason) { log.add(reason, "TApplication"); });
  if (!binding.library) {
    std::cerr << "wordloom: cannot start: the keyboard-hook library " << file
              << " cannot be loaded\n";
    return false;
  }
  binding.start =
      reinterpret_cast<KeyboardHookStartProc>(dlsym(binding.library, "KeyboardHook_Start"));
  binding.stop =
      reinterpret_cast<KeyboardHookStopProc>(dlsym(binding.library, "KeyboardHook_Stop"));
  if (!binding.start || !binding.stop) {
    std::cerr << "wordloom: cannot start: " << file
              << " lacks KeyboardHook_Start or KeyboardHook_Stop\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  wl::SingleInstance instance;
  if (!instance.first()) return 0;  // another instance runs: end silently

  const auto folder = wl::programfolder();
  if (!folder) {
    std::cerr << wl::noprogramfoldertext() << '\n';
    return 1;
  }
  wl::ExceptionLog exceptionlog;
  KeyboardHookBinding keyboardhook;
  if (!bindkeyboardhook(*folder, keyboardhook, exceptionlog)) return 1;

  wl::installxerrorhandler();
  // Qt's own event loop: GLib's would add a second poll to every wake-up,
  // and a key costs four of them (press and release, hook thread and GUI).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  wl::WordloomApplication application(argc, argv, exceptionlog);
  QApplication::setApplicationName("Wordloom");
  QApplication::setApplicationDisplayName("Wordloom");
  QApplication::setWindowIcon(wl::applicationicon());
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(new wl::MenuStyle);  // every menu of the program

  if (pipe2(signalpipe, O_CLOEXEC) != 0) return 1;
  // SIGHUP: the session ends without a session manager to say so.
  for (int number : {SIGTERM, SIGINT, SIGHUP}) signal(number, onsignal);
  wl::MessagePump signalpump(signalpipe[0], [] { QApplication::quit(); });

  wl::X11DesktopServices services(
      [&exceptionlog](const std::string& message) { exceptionlog.add(message, "TForm1"); });
  auto mainwindow = std::make_unique<wl::MainWindow>(*folder, services, exceptionlog);
  mainwindow->KeyboardHook_Stop = [&keyboardhook] { keyboardhook.stop(); };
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

  wl::endondisplayloss([&window] { return window.program().saveoptions(); });
  mainwindow->program().setvk_triggers();
  mainwindow->fillfavorites();
  QObject::connect(&application, &QGuiApplication::commitDataRequest,
                   [&window](QSessionManager&) { window.WMQueryEndSession(); });
  if (argc > 1 && argv[1][0] != '\0') {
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
