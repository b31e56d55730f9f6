/*
 * Carries out deletions, copies and moves on the item tree, and turns a dropped file into a path
 * and an action kind. Deletion picks the outermost nodes, and a group move is checked as a whole,
 * before the tree changes. For drops, resolvedroppedpath follows links and hands launchers to
 * launcherprogram, while droppedkind classifies a path by what is on disk.
 */
#include "ui/tree_commands.h"

#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <fstream>
#include <unordered_set>

namespace wl {

namespace {
using NodeSet = std::unordered_set<const TreeNode*>;

// Starts at the parent, so a node in the set does not count as below itself.
bool below(const TreeNode& node, const NodeSet& nodes) {
  for (const TreeNode* above = node.parent(); above != nullptr; above = above->parent())
    if (nodes.contains(above)) return true;
  return false;
}
}  // namespace

bool deletedwith(const TreeNode& node, const std::vector<TreeNode*>& nodes) {
  const NodeSet doomed(nodes.begin(), nodes.end());
  return doomed.contains(&node) || below(node, doomed);
}

void deletenodes(ItemTree& tree, const std::vector<TreeNode*>& nodes) {
  // Only the outermost ones go: anything below one of them goes with it.
  const NodeSet doomed(nodes.begin(), nodes.end());
  std::vector<TreeNode*> outermost;
  NodeSet taken;
  // For a group A, its child B and A again, B fails below() and the second A fails the insert,
  // which leaves one removal of A.
  for (TreeNode* node : nodes)
    if (!below(*node, doomed) && taken.insert(node).second) outermost.push_back(node);
  // Removal waits for a pass of its own, because below() walks parent links and needs the nodes
  // still in place.
  for (TreeNode* node : outermost) tree.remove(node);
}

TreeNode* duplicateaction(ItemTree& tree, const ActionRow& row) {
  TreeNode* source = row.sourcenode;
  TreeNode& group = *source->parent();
  TreeNode* copy = tree.appendchild(group);
  copy->data = row.record;
  copy->data.aditional3 = source->data.aditional3;
  copy->visible = false;
  // The copy was appended last, so the source's index has not changed: a source at index 2 gets
  // its copy at index 3.
  tree.move(copy, group, source->indexinparent() + 1);
  return copy;
}

// A group dropped above or below itself is let through, because movegroups then skips it; the
// exemption does not cover Onto.
bool canmovegroups(const std::vector<TreeNode*>& groups, const TreeNode& target, GroupDrop place) {
  for (TreeNode* group : groups)
    if (target.isinsubtreeof(*group) && !(place != GroupDrop::Onto && &target == group))
      return false;
  return true;
}

bool movegroups(ItemTree& tree, const std::vector<TreeNode*>& groups, TreeNode& target,
                GroupDrop place) {
  if (!canmovegroups(groups, target, place)) return false;
  TreeNode* anchor = &target;
  for (TreeNode* group : groups) {
    if (group == &target) continue;
    switch (place) {
      case GroupDrop::Onto:
        tree.move(group, target, target.childcount());
        break;
      case GroupDrop::Above:
        // The target's index is read again for each group, since an earlier move may have shifted
        // the target.
        tree.move(group, *target.parent(), target.indexinparent());
        break;
      case GroupDrop::Below:
        // Each one after the one moved before it, so that they keep their order.
        tree.move(group, *anchor->parent(), anchor->indexinparent() + 1);
        anchor = group;
        break;
    }
  }
  return true;
}

void moveactions(ItemTree& tree, const std::vector<TreeNode*>& actions, TreeNode& group) {
  for (TreeNode* action : actions)
    if (action->parent() != &group) tree.move(action, group, group.childcount());
}

std::string launcherprogram(const std::filesystem::path& launcher) {
  std::ifstream in(launcher);
  std::string line;
  bool entry = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // Only the [Desktop Entry] section counts; any other header switches reading off, so an Exec
      // line under it is passed over.
      entry = line == "[Desktop Entry]";
      continue;
    }
    if (!entry || line.rfind("Exec=", 0) != 0) continue;
    // Skips the five characters of "Exec=". Quotes are honoured, so a quoted program path with
    // spaces stays one word.
    const QStringList words = QProcess::splitCommand(QString::fromStdString(line.substr(5)));
    if (words.isEmpty()) return {};
    const QString program = words.front();
    if (program.contains(QLatin1Char('/'))) return program.toStdString();
    return QStandardPaths::findExecutable(program).toStdString();
  }
  return {};
}

std::string resolvedroppedpath(const std::filesystem::path& dropped) {
  std::error_code error;
  std::filesystem::path path = dropped;
  if (std::filesystem::is_symlink(path, error)) {
    // Follows a whole chain of links and fails on a dangling one, which gives the empty result.
    // The extension test below then sees the target's name, not the link's.
    path = std::filesystem::canonical(path, error);
    if (error) return {};
  }
  if (path.extension() == ".desktop" && std::filesystem::is_regular_file(path, error))
    return launcherprogram(path);
  return path.string();
}

char droppedkind(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return '1';
  // The execute right is that of the user running the program, so one file can be '2' for one user
  // and '3' for another. A path that does not exist ends as '3'.
  if (std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0)
    return '2';
  return '3';
}

}  // namespace wl
