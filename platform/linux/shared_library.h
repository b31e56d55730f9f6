#pragma once
// Loading the hook libraries from the program's private folder. A library
// that cannot be loaded is reported with the loader's own reason (a missing
// file, a library it needs, a wrong architecture), so that the user can
// find out why. A library that other users could have replaced is not
// loaded at all: it would run with the user's rights and hear every key.

#include <filesystem>
#include <functional>
#include <string>

namespace wl {

// Gets the loader's reason when a library cannot be loaded.
using LoaderReport = std::function<void(const std::string& reason)>;

// Why `file` must not be loaded: it is a symbolic link, or it or its folder
// belongs to someone other than root and this user, or can be written by
// others (by a group other than root's or the user's own). Empty when it may.
std::string untrustedreason(const std::filesystem::path& file);

// The library `file`, loaded with all its symbols bound at once and kept to
// itself; nullptr when it cannot or may not be loaded, after `report` (when
// given) has had the reason.
void* loadsharedlibrary(const std::filesystem::path& file, const LoaderReport& report);

}  // namespace wl
