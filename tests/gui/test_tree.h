#pragma once
// Building item trees for the window tests.

#include <string>

#include "library/item_tree.h"

namespace wl::test {

// A visible group with fresh flags; `ticked` sets its Favorites flag.
inline TreeNode& addgroup(ItemTree& tree, TreeNode& parent, std::string name, bool ticked = false) {
  TreeNode* node = tree.appendchild(parent);
  node->data.folder = std::move(name);
  node->data.aditional3 = std::string(kFreshFlags);
  setflag(node->data.aditional3, kFlagFavorite, ticked);
  node->visible = true;
  return *node;
}

// An action with fresh flags.
inline TreeNode& addaction(ItemTree& tree, TreeNode& parent, std::string description,
                           std::string abb, std::string text, std::string kind = "0") {
  TreeNode* node = tree.appendchild(parent);
  node->data.description = std::move(description);
  node->data.abb = std::move(abb);
  node->data.text = std::move(text);
  node->data.aditional1 = std::move(kind);
  node->data.aditional3 = std::string(kFreshFlags);
  return *node;
}

}  // namespace wl::test
