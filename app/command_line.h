#pragma once
// The program's own command-line options. Everything else is left for Qt
// (which takes its own, such as -display) and then, as the start-up entry
// passes "a", any argument left starts the program in the tray.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend_choice.h"

namespace wl {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool picker = false;  // --picker: the running instance opens its search picker
  // --settings DIR: the folder of the user's files, made absolute.
  std::optional<std::filesystem::path> settings;
  // --backend x11|wayland|ibus (or --ibus): the desktop backend, whatever the
  // session is.
  std::optional<BackendKind> backend;
  // What is wrong with the options; empty when nothing is.
  std::string error;
  // argv without the options taken here, for QApplication; ends in nullptr.
  std::vector<char*> rest;
};

CommandLine parsecommandline(int argc, char** argv);

// The text --help prints.
std::string usagetext();
// The line --version prints.
std::string versiontext();

}  // namespace wl
