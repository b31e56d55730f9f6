/*
 * Writes and deletes one desktop file per entry in the folder given at construction. The text of
 * an entry passes through two layers of escaping: first the quoting of the Exec arguments, then
 * the escapes that hold for every string value. Writing reports its failures as AutostartError,
 * while deleting keeps quiet about them.
 */
#include "platform/xdg/xdg_autostart.h"

#include <cstdlib>

#include "base/file_io.h"
#include "platform/xdg/xdg_folders.h"

namespace wl {
namespace {

constexpr std::string_view kReservedInExec = " \t\n\r\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// One argument of an Exec value, before the string escapes.
std::string execargument(std::string_view argument, bool alwaysquote) {
  // An empty argument must be quoted, or it would vanish between the spaces; it comes out as two
  // quote marks.
  const bool quote = alwaysquote || argument.empty() ||
                     argument.find_first_of(kReservedInExec) != std::string_view::npos;
  std::string out;
  if (quote) out += '"';
  for (const char c : argument) {
    if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) out += '\\';
    // The doubling applies inside and outside quotes: 50% becomes 50%%.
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
  const std::filesystem::path config = xdgbasefolder(xdgconfighome, home, ".config");
  if (config.empty()) return {};
  return config / "autostart";
}

std::filesystem::path xdgautostartfolder() {
  return xdgautostartfolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string desktopexecline(const StartupCommand& command) {
  // A full path is always quoted; a program found on the PATH by its name
  // only when its name needs it.
  const bool quoteprogram = command.program.is_absolute();
  // The order matters: the string escapes must also double the backslashes that the quoting added.
  // The path /opt/a$b is first quoted as "/opt/a\$b" and stands in the file as "/opt/a\\$b"; a
  // reader undoes the two layers in reverse.
  return stringvalue(execargument(command.program.string(), quoteprogram) + " " +
                     execargument(command.argument, false));
}

std::filesystem::path XdgAutostart::entryfile(std::string_view name) const {
  // The suffix is appended as text, so a name with a dot keeps all its parts: a.b gives
  // a.b.desktop.
  return folder_ / (std::string(name) + ".desktop");
}

void XdgAutostart::writeentry(std::string_view name, const StartupCommand& command) {
  if (folder_.empty()) throw AutostartError("No configuration folder for the start-up entry.");
  const std::string text = "[Desktop Entry]\nType=Application\nName=" + stringvalue(name) +
                           "\nExec=" + desktopexecline(command) + "\n";
  try {
    // On the first entry the folder may not exist yet; one that exists already is no error.
    std::filesystem::create_directories(folder_);
    writefileatomically(entryfile(name),
                        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  } catch (const std::exception& error) {
    throw AutostartError(error.what());
  }
}

void XdgAutostart::deleteentry(std::string_view name) {
  if (folder_.empty()) return;
  // With the error code, remove does not throw for a file system error, and an entry that is not
  // there counts as deleted.
  std::error_code ignored;
  std::filesystem::remove(entryfile(name), ignored);
}

}  // namespace wl
