#pragma once
// The user's base folders as the XDG base-directory rules name them.

#include <filesystem>

namespace wl {

// The user's home folder: `home` when it is set and not empty, else the
// one of the user database. Empty when neither is known.
std::filesystem::path userhome(const char* home);

// `value` when it is an absolute path (relative ones are ignored, as the
// rules say), else `fallback` inside the user's home folder; empty when no
// home folder is known.
std::filesystem::path xdgbasefolder(const char* value, const char* home,
                                    const std::filesystem::path& fallback);

// From this process's environment: $XDG_CONFIG_HOME or ~/.config, and
// $XDG_DATA_HOME or ~/.local/share.
std::filesystem::path xdgconfighome();
std::filesystem::path xdgdatahome();

}  // namespace wl
