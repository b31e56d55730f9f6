#include "app/command_line.h"

#include <string_view>

namespace wl {

namespace {

constexpr std::string_view kSettings = "--settings";
constexpr std::string_view kBackend = "--backend";

// The value of `option` given as "OPTION VALUE" or "OPTION=VALUE" at
// argv[i] (i moves past a separate value); nothing when argv[i] is another
// argument. An empty value for a missing one.
std::optional<std::string_view> optionvalue(std::string_view option, int argc, char** argv,
                                            int& i) {
  const std::string_view argument = argv[i];
  if (argument == option) return i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
  if (argument.size() > option.size() && argument.starts_with(option) &&
      argument[option.size()] == '=') {
    return argument.substr(option.size() + 1);
  }
  return std::nullopt;
}

void takesettings(std::string_view folder, CommandLine& line) {
  if (folder.empty()) {
    line.error = "--settings needs a folder: --settings DIR";
    return;
  }
  std::error_code error;
  const auto absolute = std::filesystem::absolute(std::filesystem::path(folder), error);
  line.settings = error ? std::filesystem::path(folder) : absolute.lexically_normal();
}

void takebackend(std::string_view name, CommandLine& line) {
  line.backend = backendnamed(name);
  if (!line.backend) line.error = "--backend needs x11, wayland or ibus: --backend NAME";
}

}  // namespace

CommandLine parsecommandline(int argc, char** argv) {
  CommandLine line;
  if (argc > 0) line.rest.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "--picker") {
      line.picker = true;
    } else if (argument == "--ibus") {
      // The IBus daemon starts the program for its engine: in the tray.
      line.backend = BackendKind::ibus;
      line.rest.push_back(argv[i]);
    } else if (const auto folder = optionvalue(kSettings, argc, argv, i)) {
      takesettings(*folder, line);
    } else if (const auto name = optionvalue(kBackend, argc, argv, i)) {
      takebackend(*name, line);
    } else {
      line.rest.push_back(argv[i]);
    }
  }
  line.rest.push_back(nullptr);
  return line;
}

std::string usagetext() {
  return "Usage: wordloom [--settings DIR] [--backend x11|wayland|ibus] [--picker] [a]\n"
         "\n"
         "Wordloom watches what you type in every program: a trigger followed by an\n"
         "action key (Shift or Ctrl) becomes its text, opens its folder, file or\n"
         "address, starts its program, or fills in a login.\n"
         "\n"
         "  a               start in the tray, without showing the window (any\n"
         "                  argument does; the start-up entry passes \"a\")\n"
         "  --settings DIR  keep your actions and options in DIR (made when missing)\n"
         "                  instead of ~/.config/wordloom (an installed program) or\n"
         "                  the Settings folder beside a portable program\n"
         "  --backend NAME  x11, wayland or ibus: work with that desktop whatever\n"
         "                  the session is (GNOME's Wayland session uses ibus, as\n"
         "                  Wordloom's input source; another Wayland session,\n"
         "                  WAYLAND_DISPLAY set, uses wayland; else x11)\n"
         "  --ibus          as --backend ibus, in the tray: how IBus starts\n"
         "                  Wordloom for its input source\n"
         "  --picker        open the search picker of the running Wordloom (started\n"
         "                  in the tray first when none runs), for a key binding\n"
         "                  of your desktop\n"
         "  -h, --help      show this text and end\n"
         "  --version       show the version and end\n";
}

std::string versiontext() {
  return std::string("wordloom ") + WL_VERSION + "\n";
}

}  // namespace wl
