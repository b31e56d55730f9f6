#pragma once
// This program's own executable, as the kernel names it.

#include <filesystem>

namespace wl {

inline constexpr const char* kSelfLink = "/proc/self/exe";

// The executable's full path read from `selflink`; empty when it cannot be
// read (no /proc mounted, for one).
std::filesystem::path ownexecutable(const std::filesystem::path& selflink = kSelfLink);

}  // namespace wl
