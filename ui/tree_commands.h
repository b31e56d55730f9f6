#pragma once
// What the editing commands do to the item tree. The main window asks the
// user, then calls these, then commits.

#include <filesystem>
#include <string>
#include <vector>

#include "library/item_tree.h"
#include "ui/actions_model.h"

namespace wl {

// Deletes the nodes with their subtrees, each once: a node inside another
// one that goes (or named twice) is not deleted again.
void deletenodes(ItemTree& tree, const std::vector<TreeNode*>& nodes);
// Whether `node` goes when `nodes` are deleted: it is one of them or lies
// inside one.
bool deletedwith(const TreeNode& node, const std::vector<TreeNode*>& nodes);
// "Delete selected": the groups with their subgroups and actions.
inline void deletegroups(ItemTree& tree, const std::vector<TreeNode*>& groups) {
  deletenodes(tree, groups);
}
// "Delete": the source nodes of the selected rows. A row may stand for a
// group whose name was emptied, which takes its own subtree with it.
inline void deleteactions(ItemTree& tree, const std::vector<TreeNode*>& actions) {
  deletenodes(tree, actions);
}

// A copy of the row's action right after its source node, in the same
// group: the row's record with the source node's own flags.
TreeNode* duplicateaction(ItemTree& tree, const ActionRow& row);

enum class GroupDrop { Above, Onto, Below };
// False when the move would put a group into its own subtree.
bool canmovegroups(const std::vector<TreeNode*>& groups, const TreeNode& target, GroupDrop place);
// Moves the groups before, into (as last children) or after `target`. A
// move into a group's own subtree is refused and moves nothing at all.
bool movegroups(ItemTree& tree, const std::vector<TreeNode*>& groups, TreeNode& target,
                GroupDrop place);

// Moves each action to the end of `group`; one already there stays put.
void moveactions(ItemTree& tree, const std::vector<TreeNode*>& actions, TreeNode& group);

// A file dropped from a file manager: the path it stands for (a symbolic
// link's target, a launcher's program; empty when it cannot be resolved) and
// the kind of action it makes: "1" a folder, "2" an application (an
// executable regular file), "3" any other file.
std::string resolvedroppedpath(const std::filesystem::path& dropped);
char droppedkind(const std::string& path);

// The program a `.desktop` launcher starts: the first word of its Exec line,
// looked up in PATH when it has no folder; empty when there is none.
std::string launcherprogram(const std::filesystem::path& launcher);

}  // namespace wl
