// The program entry: one instance per user, the hooks beside the executable,
// the working set, the options and the typing engine, then the event loop
// until a signal, the end of the session or a quit request.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <filesystem>
#include <iostream>

#include "app/display_loss.h"
#include "app/message_pump.h"
#include "app/program.h"
#include "app/program_folder.h"
#include "app/single_instance.h"
#include "hooks/keyboard_hook.h"
#include "platform/x11/x_connection.h"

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

bool bindkeyboardhook(const std::filesystem::path& folder, KeyboardHookBinding& binding) {
  const auto file = folder / wl::kKeyboardHookFile;
  binding.library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!binding.library) {
    std::cerr << "wordloom: cannot start: the keyboard-hook library " << file
              << " cannot be loaded: " << dlerror() << '\n';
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
  KeyboardHookBinding keyboardhook;
  if (!bindkeyboardhook(*folder, keyboardhook)) return 1;

  wl::installxerrorhandler();
  // Qt's own event loop: GLib's would add a second poll to every wake-up,
  // and a key costs four of them (press and release, hook thread and GUI).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  QApplication application(argc, argv);
  QApplication::setApplicationName("Wordloom");
  QApplication::setQuitOnLastWindowClosed(false);

  if (pipe2(signalpipe, O_CLOEXEC) != 0) return 1;
  // SIGHUP: the session ends without a session manager to say so.
  for (int number : {SIGTERM, SIGINT, SIGHUP}) signal(number, onsignal);
  wl::MessagePump signalpump(signalpipe[0], [] { QApplication::quit(); });

  wl::Program program(*folder);
  wl::endondisplayloss([&program] { return program.saveoptions(); });
  QObject::connect(&application, &QGuiApplication::commitDataRequest,
                   [&program](QSessionManager&) { program.sessionending(); });
  program.start();
  std::cerr << "wordloom: running\n";
  application.exec();

  program.stop();
  keyboardhook.stop();
  return 0;
}
