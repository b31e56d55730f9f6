#pragma once
// Loading the hook libraries beside the executable. A library that cannot be
// loaded is reported with the loader's own reason (a missing file, a library
// it needs, a wrong architecture), so that the user can find out why.

#include <filesystem>
#include <functional>
#include <string>

namespace wl {

// Gets the loader's reason when a library cannot be loaded.
using LoaderReport = std::function<void(const std::string& reason)>;

// The library `file`, loaded with all its symbols bound at once and kept to
// itself; nullptr when it cannot be loaded, after `report` (when given) has
// had the loader's reason.
void* loadsharedlibrary(const std::filesystem::path& file, const LoaderReport& report);

}  // namespace wl
