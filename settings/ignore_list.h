#pragma once
// The program-restriction list `ignorelist`: one top-level node per entry,
// holding the program's full path (UTF-8) in `text` and a check box for its
// tick; and its file ignorelist.dat, a tree section by itself.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "library/byte_io.h"
#include "library/item_tree.h"

namespace wl {

inline constexpr std::string_view kIgnoreListFileName = "ignorelist.dat";

// The text after the last "/", "\" or ":"; a path without any is its own
// file name.
std::string_view filenamepart(std::string_view path);

// Appends a visible entry with a check box, ticked or not.
TreeNode& appendignoreentry(ItemTree& ignorelist, std::string path, bool ticked = true);

// The file's bytes: every node chunk holds the base chunk, a user chunk with
// the path (byte count, then the bytes) and a caption chunk with the file
// name, left out when that is empty.
Bytes writeignorelist(ItemTree& ignorelist);
// Empties the list and fills it from the bytes. The caption chunks are not
// used. On damage raises SetFileError; the entries read before the damaged
// one stay in the list.
void readignorelist(ItemTree& ignorelist, std::span<const std::uint8_t> bytes);

// Replaces the file atomically; raises SetFileError.
void saveignorelist(ItemTree& ignorelist, const std::filesystem::path& file);
// Reads the file into the list. A file that cannot be read raises
// SetFileError and leaves the list as it was; a damaged one as above.
void loadignorelist(ItemTree& ignorelist, const std::filesystem::path& file);

}  // namespace wl
