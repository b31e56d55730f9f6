#pragma once
// The action menu as the engine sees it: matching asks for it, the menu
// reports back through Engine::menuopened, menuclosed and performmenuentry.

#include <span>

#include "library/item_tree.h"

namespace wl {

class ActionMenu {
 public:
  virtual ~ActionMenu() = default;

  // Builds the menu from `results` (matching actions first, then matching
  // groups) and pops it up. `results` stays valid until the next word is
  // matched.
  virtual void showmenu(std::span<TreeNode* const> results) = 0;
};

}  // namespace wl
