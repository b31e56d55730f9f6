#pragma once
// "Load set": a set file in place of the tree or after it. The file is read
// once and parsed into a tree of its own first; only a file that parses
// whole reaches the user's tree, so that a damaged file never costs the user
// the set they had. Reading raises SetFileError with the reader's message.

#include <filesystem>

#include "base/file_io.h"
#include "library/item_tree.h"

namespace wl {

// The bytes of a set file that parses whole.
Bytes readsetfile(const std::filesystem::path& file);
// A set read by `readsetfile` in place of the tree, or after it.
void replacesetfrom(ItemTree& tree, const Bytes& set);
void appendsetfrom(ItemTree& tree, const Bytes& set);

// Both steps at once.
void replaceset(ItemTree& tree, const std::filesystem::path& file);
void appendset(ItemTree& tree, const std::filesystem::path& file);

}  // namespace wl
