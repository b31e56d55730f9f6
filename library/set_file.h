#pragma once
// Set files: a length-prefixed tree section followed by a length-prefixed
// record section with one seven-line UTF-8 record per node.

#include <filesystem>
#include <span>
#include <string_view>

#include "library/byte_io.h"
#include "library/item_tree.h"

namespace wl {

// One record (`savetreeview`): the seven lines, each ended by CR LF.
std::string encoderecord(const mynode& record);
// One record's text (`loadtreeview`); raises SetFileError when it has fewer than six lines.
mynode decoderecord(std::span<const std::uint8_t> bytes);
// Strips every character below 32 from both ends.
std::string remove_control_characters(std::string_view text);

Bytes encodesetfile(ItemTree& tree);
void savetreeviewtofile(ItemTree& tree, const std::filesystem::path& path);

// Replace the tree with a set file's tree. Raise SetFileError.
void loadtreeviewfrombytes(ItemTree& tree, std::span<const std::uint8_t> file);
void loadtreeviewfromfile(ItemTree& tree, const std::filesystem::path& path);

// Add a set file's top-level nodes after the existing ones.
void appendfrombytes(ItemTree& tree, std::span<const std::uint8_t> file);
void appendfromfile(ItemTree& tree, const std::filesystem::path& path);

// True when bytes 4 to 9 hold the start of the tree-section signature.
bool hassetfilesignature(std::span<const std::uint8_t> file);

}  // namespace wl
