#pragma once
// The folder the program runs from. The hook libraries are loaded from there
// and from nowhere else: never from the current folder or a search path.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/linux/own_executable.h"

namespace wl {

// The executable's folder; nothing when it cannot be found.
std::optional<std::filesystem::path> programfolder(
    const std::filesystem::path& selflink = kSelfLink);

// The line the program ends with when it cannot find its folder.
std::string noprogramfoldertext(const std::filesystem::path& selflink = kSelfLink);

}  // namespace wl
