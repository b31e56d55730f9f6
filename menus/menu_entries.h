#pragma once
// Turning tree nodes into menu entries: the captions, the pictures, the
// content of a group as entries and submenus, and the Favorites.

#include <QMenu>
#include <functional>
#include <string>

#include "library/item_tree.h"
#include "menus/menu_images.h"

namespace wl {

// The caption of an action entry numbered `hotkey` ("&1. " to "&0. " for the
// first ten; none beyond).
std::string adjustcaption(const TreeNode& node, int hotkey);
// The picture of a node in `menuimages`; a shell icon is looked up once and
// its index cached in `aditional2`.
int getimageindexformenu(TreeNode& node, MenuImages& images);

// The node an action entry stands for, or none.
TreeNode* entrynode(const QAction* entry);

class MenuBuilder {
 public:
  // `onchosen` runs when an action entry is chosen (`Label11Click`).
  MenuBuilder(MenuImages& images, std::function<void(TreeNode&)> onchosen);

  // An action entry numbered `hotkey`, appended to `menu`.
  QAction* actionentry(TreeNode& node, int hotkey, QMenu& menu);
  // `vtvtomenu`: the content of `start` into `menu`. With `groupflag` set, the
  // group gets an entry of its own (a submenu) first, and the flag is cleared.
  void vtvtomenu(TreeNode& start, QMenu& menu, bool& groupflag);
  // `vtvtomenuchecked`: the Favorites below the root into `menu`, in tree order.
  void vtvtomenuchecked(TreeNode& root, QMenu& menu);
  // `vtvtomenuchecked2`: the same, inserted above `before` (the fixed entries).
  void vtvtomenuchecked2(TreeNode& root, QMenu& menu, QAction* before);

 private:
  // One child as an entry of `menu`, numbered `number`, inserted before
  // `before` (appended when none), with its content as a submenu.
  void childentry(TreeNode& child, int number, QMenu& menu, QAction* before);
  QAction* makeentry(TreeNode& node, int number, QMenu& menu, QAction* before);

  MenuImages& images_;
  std::function<void(TreeNode&)> onchosen_;
};

// A top-level node that the Favorites show: an action, or a ticked group.
bool isfavorite(const TreeNode& node);

}  // namespace wl
