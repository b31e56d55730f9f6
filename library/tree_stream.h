#pragma once
// The chunked tree section shared by set files and the program-restriction
// list: signature, top-level count, then one node chunk per top-level node.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "library/byte_io.h"
#include "library/item_tree.h"

namespace wl {

namespace chunk {
inline constexpr std::uint32_t kNode = 1;
inline constexpr std::uint32_t kBase = 2;
inline constexpr std::uint32_t kCaption = 3;
inline constexpr std::uint32_t kUser = 4;
}  // namespace chunk

inline constexpr std::uint16_t kTreeStreamVersion = 3;

struct TreeStreamWriteOptions {
  // Text of a node's caption chunk; none is written when it is empty.
  std::function<std::string(TreeNode&)> caption;
  // Body of a user chunk, written before the caption chunk when present.
  std::function<std::optional<Bytes>(const TreeNode&)> userchunk;
};

struct TreeStreamReadOptions {
  // Called with the body of every user chunk read.
  std::function<void(TreeNode&, std::span<const std::uint8_t>)> onuserchunk;
  // Appending reports a signature mismatch as an unknown version.
  bool appending = false;
};

// Encodes the whole tree below the root as a version 3 tree section.
Bytes writetreesection(ItemTree& tree, const TreeStreamWriteOptions& options);
// The same, appended to `out`.
void writetreesection(ByteWriter& out, ItemTree& tree, const TreeStreamWriteOptions& options);

// Parses a tree section, adding its top-level nodes after the existing ones.
// Raises SetFileError; nodes read before the failure stay in the tree.
void readtreesection(ItemTree& tree, std::span<const std::uint8_t> section,
                     const TreeStreamReadOptions& options);

}  // namespace wl
