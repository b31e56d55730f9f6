#pragma once
// Whole-file reads and crash-safe whole-file replacement.

#include <filesystem>
#include <span>
#include <string_view>

#include "base/set_file_error.h"
#include "base/wiping_bytes.h"

namespace wl {

// Raises SetFileError("Cannot open file ...") when the file cannot be read.
Bytes readfile(const std::filesystem::path& path);

// Who may read a file that is created. A file that is replaced keeps its
// own permission bits either way.
enum class FileAccess {
  Usual,      // as the umask allows
  OwnerOnly,  // 0600: the user's own data (the working set can hold passwords)
};

// Raised when the new file is in place but the rename could not be made
// durable: the caller's own work can go on, the failure is still reported.
class UnsyncedWriteError : public SetFileError {
 public:
  using SetFileError::SetFileError;
};

// Replaces `path` atomically: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over `path`.
// On failure the previous file stays as it was and SetFileError is raised.
// Temporary files left in the folder by writes that were killed are removed first.
void writefileatomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         FileAccess access = FileAccess::Usual);

// Copies a file byte for byte (raises SetFileError on failure).
void copyfile(const std::filesystem::path& from, const std::filesystem::path& to,
              FileAccess access = FileAccess::Usual);

// Renames `path` to `path` + `suffix` in the same folder, or, when that name
// is taken, to `path` + `suffix` + ".1", ".2", ...; never replaces a file.
// Returns the new name; raises SetFileError when the file cannot be moved.
// The folder is not flushed here: the write that follows into it does that.
std::filesystem::path moveaside(const std::filesystem::path& path, std::string_view suffix);

// Makes `folder` and every missing folder above it, each for its owner alone
// (0700); folders that exist stay as they are. Raises SetFileError when one
// cannot be made.
void createprivatefolders(const std::filesystem::path& folder);

// Removes the temporary files that killed writes left in `folder`; files of
// writes still running are left alone.
void removeleftovertemporaries(const std::filesystem::path& folder);

}  // namespace wl
