#pragma once
// Where the program's files are: its private libraries and tools, the data
// it ships (the default set, the help pages), and the user's own files.

#include <filesystem>

namespace wl {

// The executable's name on the PATH, and the name of the program's folders
// among the user's and the system's folders.
inline constexpr const char* kProgramName = "wordloom";
// The name of the menu entry (without ".desktop") and of the AppStream
// component.
inline constexpr const char* kDesktopEntryId = "org.wordloom.Wordloom";

struct ProgramFolders {
  std::filesystem::path libraries;  // the hook libraries, wlset, wlreplay
  std::filesystem::path data;       // default_set.wls and help/
  std::filesystem::path settings;   // the user's files: the working set, the options, ...
  // An installed program is started by its name (it is on the PATH); a
  // portable one by its full path.
  bool installed = false;

  // A portable program folder: everything in `folder`, the user's files in
  // its "Settings" folder.
  static ProgramFolders portable(const std::filesystem::path& folder) {
    return {folder, folder, folder / "Settings", false};
  }
};

}  // namespace wl
