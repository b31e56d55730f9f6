// wlreplay: replays a key script against the typing engine on a recording
// desktop and prints the timeline of what the engine did.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "base/program_folders.h"
#include "library/set_file.h"
#include "library/working_set.h"
#include "platform/linux/own_executable.h"
#include "tools/wlreplay/replay.h"

namespace {

constexpr std::string_view kUsage =
    "usage: wlreplay [--set FILE] [--option KEY=VALUE]... [--ignore NAME]... SCRIPT\n"
    "  --set FILE          the set of actions (default: the program's default_set.wls)\n"
    "  --option KEY=VALUE  one option by its settings.ini key, e.g. suiCheckBox1.checked=True\n"
    "  --ignore NAME       a program file name ticked in the program-restriction list\n"
    "  SCRIPT              the key script, or - for standard input\n";

constexpr int kScriptFailed = 1;
constexpr int kUsageError = 2;

struct Arguments {
  std::filesystem::path set;
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> ignored;
  std::string script;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// --help or -h: the usage goes to standard output.
struct HelpAsked {};

// Beside wlreplay in a portable program folder, in PREFIX/share/wordloom
// when it is installed in PREFIX/lib/wordloom; empty when its folder cannot
// be found, so that a set in the current folder is never taken for it.
std::filesystem::path defaultset() {
  const std::filesystem::path self = wl::ownexecutable();
  if (self.empty()) return {};
  const std::filesystem::path beside = self.parent_path() / wl::kDefaultSetName;
  const std::filesystem::path shared = self.parent_path().parent_path().parent_path() / "share" /
                                       wl::kProgramName / wl::kDefaultSetName;
  std::error_code error;
  return !std::filesystem::exists(beside, error) && std::filesystem::exists(shared, error) ? shared
                                                                                           : beside;
}

Arguments parsearguments(int argc, char** argv) {
  Arguments arguments{defaultset(), {}, {}, {}};
  bool scriptgiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--help" || word == "-h") throw HelpAsked{};
    const bool takesvalue = word == "--set" || word == "--option" || word == "--ignore";
    if (takesvalue && i + 1 == argc) throw UsageError(std::string(word) + " needs a value");
    if (word == "--set") {
      arguments.set = argv[++i];
    } else if (word == "--option") {
      const std::string_view option = argv[++i];
      const std::size_t equals = option.find('=');
      if (equals == std::string_view::npos) throw UsageError("--option needs KEY=VALUE");
      arguments.options.emplace_back(option.substr(0, equals), option.substr(equals + 1));
    } else if (word == "--ignore") {
      arguments.ignored.emplace_back(argv[++i]);
    } else if (word.starts_with("--") || scriptgiven) {
      throw UsageError("unexpected argument \"" + std::string(word) + "\"");
    } else {
      arguments.script = word;
      scriptgiven = true;
    }
  }
  if (!scriptgiven) throw UsageError("the script is missing");
  if (arguments.set.empty())
    throw UsageError("the folder of wlreplay cannot be found: name the set with --set");
  return arguments;
}

wl::Options makeoptions(const Arguments& arguments) {
  wl::Options options;
  for (const auto& [key, value] : arguments.options) {
    const std::optional<wl::Option> option = wl::findoption(key);
    if (!option) throw UsageError("unknown option \"" + key + "\"");
    if (!options.setfromtext(*option, value)) {
      throw UsageError("option " + key + " cannot take \"" + value + "\"");
    }
  }
  return options;
}

std::string readscript(const std::string& name) {
  if (name == "-") {
    return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  }
  std::ifstream file(name, std::ios::binary);
  if (!file) throw UsageError("cannot read the script " + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  wl::ItemTree tree;
  wl::Options options;
  std::string script;
  try {
    arguments = parsearguments(argc, argv);
  } catch (const HelpAsked&) {
    std::cout << kUsage;
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "wlreplay: " << error.what() << "\n" << kUsage;
    return kUsageError;
  }
  try {
    options = makeoptions(arguments);
    script = readscript(arguments.script);
    wl::loadtreeviewfromfile(tree, arguments.set);
  } catch (const std::exception& error) {
    std::cerr << "wlreplay: " << error.what() << "\n" << kUsage;
    return kUsageError;
  }
  wl::Replay replay(tree, options, arguments.ignored);
  int status = 0;
  try {
    replay.run(script);
  } catch (const wl::ScriptError& error) {
    std::cerr << "wlreplay: " << error.what() << "\n";
    status = kScriptFailed;
  }
  for (const std::string& line : replay.timeline()) std::cout << line << "\n";
  return status;
}
