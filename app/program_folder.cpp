#include "app/program_folder.h"

#include <unistd.h>

#include "platform/linux/keyboard_hook_library.h"

namespace wl {

std::optional<std::filesystem::path> programfolder(const std::filesystem::path& selflink) {
  const std::filesystem::path self = ownexecutable(selflink);
  if (self.empty()) return std::nullopt;
  return self.parent_path();
}

std::string noprogramfoldertext(const std::filesystem::path& selflink) {
  return "wordloom: cannot start: the program's own folder cannot be found (" + selflink.string() +
         " cannot be read; is /proc mounted?). The keyboard-hook library wlk.dat is loaded "
         "only from the program's private folder, which is found from there.";
}

namespace {

// PREFIX/bin of an installed program: its private folder holds the keyboard
// hook library.
std::optional<ProgramFolders> installedlayout(const std::filesystem::path& executablefolder) {
  if (executablefolder.filename() != "bin") return std::nullopt;
  const std::filesystem::path prefix = executablefolder.parent_path();
  const std::filesystem::path libraries = prefix / "lib" / kProgramName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(libraries / kKeyboardHookFile, error)) return std::nullopt;
  return ProgramFolders{libraries, prefix / "share" / kProgramName, {}, true};
}

}  // namespace

ProgramFolders locatefolders(const std::filesystem::path& executablefolder,
                             const std::optional<std::filesystem::path>& settings,
                             const std::filesystem::path& confighome) {
  ProgramFolders folders =
      installedlayout(executablefolder).value_or(ProgramFolders::portable(executablefolder));
  if (settings) {
    folders.settings = *settings;
    return folders;
  }
  if (!folders.installed) {
    std::error_code error;
    const bool portable = std::filesystem::is_directory(folders.settings, error) ||
                          ::access(executablefolder.c_str(), W_OK) == 0;
    if (portable || confighome.empty()) return folders;
  }
  folders.settings = confighome / kProgramName;
  return folders;
}

}  // namespace wl
