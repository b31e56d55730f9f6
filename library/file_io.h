#pragma once
// Whole-file reads and crash-safe whole-file replacement.

#include <filesystem>
#include <span>

#include "library/byte_io.h"

namespace wl {

// Raises SetFileError("Cannot open file ...") when the file cannot be read.
Bytes readfile(const std::filesystem::path& path);

// Replaces `path` atomically: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over `path`.
// On failure the previous file stays as it was and SetFileError is raised.
void writefileatomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Copies a file byte for byte (raises SetFileError on failure).
void copyfile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace wl
