#include "platform/xdg/xdg_autostart.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "base/file_io.h"

namespace wl {
namespace {

constexpr std::string_view kReservedInExec = " \t\n\r\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

std::filesystem::path homefromuserdatabase() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

// One argument of an Exec value, before the string escapes.
std::string execargument(std::string_view argument, bool alwaysquote) {
  const bool quote = alwaysquote || argument.empty() ||
                     argument.find_first_of(kReservedInExec) != std::string_view::npos;
  std::string out;
  if (quote) out += '"';
  for (const char c : argument) {
    if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) out += '\\';
    if (c == '%') out += '%';  // a lone "%" would start a field code
    out += c;
  }
  if (quote) out += '"';
  return out;
}

// The escapes of a desktop file's string values.
std::string stringvalue(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::filesystem::path xdgautostartfolder(const char* xdgconfighome, const char* home) {
  std::filesystem::path config;
  if (xdgconfighome != nullptr && xdgconfighome[0] == '/') {
    config = xdgconfighome;
  } else {
    const std::filesystem::path homefolder =
        home != nullptr && home[0] != '\0' ? std::filesystem::path(home) : homefromuserdatabase();
    if (homefolder.empty()) return {};
    config = homefolder / ".config";
  }
  return config / "autostart";
}

std::filesystem::path xdgautostartfolder() {
  return xdgautostartfolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string desktopexecline(const StartupCommand& command) {
  return stringvalue(execargument(command.program.string(), true) + " " +
                     execargument(command.argument, false));
}

std::filesystem::path XdgAutostart::entryfile(std::string_view name) const {
  return folder_ / (std::string(name) + ".desktop");
}

void XdgAutostart::writeentry(std::string_view name, const StartupCommand& command) {
  if (folder_.empty()) throw AutostartError("No configuration folder for the start-up entry.");
  const std::string text = "[Desktop Entry]\nType=Application\nName=" + stringvalue(name) +
                           "\nExec=" + desktopexecline(command) + "\n";
  try {
    std::filesystem::create_directories(folder_);
    writefileatomically(entryfile(name),
                        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  } catch (const std::exception& error) {
    throw AutostartError(error.what());
  }
}

void XdgAutostart::deleteentry(std::string_view name) {
  if (folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(entryfile(name), ignored);
}

}  // namespace wl
