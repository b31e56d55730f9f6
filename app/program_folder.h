#pragma once
// The folder the program runs from, and where its files are. The hook
// libraries are loaded from the program's private folder and from nowhere
// else: never from the current folder or a search path.
//
// Two layouts: a portable program folder holds everything side by side (the
// build's program folder is one); an installed program is
// PREFIX/bin/wordloom with its private files in PREFIX/lib/wordloom and its
// shared data in PREFIX/share/wordloom.

#include <filesystem>
#include <optional>
#include <string>

#include "base/program_folders.h"
#include "platform/linux/own_executable.h"

namespace wl {

// The executable's folder; nothing when it cannot be found.
std::optional<std::filesystem::path> programfolder(
    const std::filesystem::path& selflink = kSelfLink);

// The line the program ends with when it cannot find its folder.
std::string noprogramfoldertext(const std::filesystem::path& selflink = kSelfLink);

// Where the files of the program in `executablefolder` are. The user's files:
// `settings` when given (the user's choice, taken as it is); else, for a
// portable folder that holds a "Settings" folder or can be written,
// "Settings" beside the executable; else "wordloom" in `confighome` (the
// user's configuration folder). An installed program never uses a
// "Settings" folder beside it: root could write into PREFIX/bin, and a
// program must not write into system folders.
ProgramFolders locatefolders(const std::filesystem::path& executablefolder,
                             const std::optional<std::filesystem::path>& settings,
                             const std::filesystem::path& confighome);

}  // namespace wl
