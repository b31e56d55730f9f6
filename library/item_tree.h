#pragma once
// The item tree: groups and actions under an invisible root, with the per-node
// view states that set files keep.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/node.h"

namespace wl {

enum class CheckType : std::uint8_t {
  None = 0,
  TriState = 1,
  CheckBox = 2,
  RadioButton = 3,
  Button = 4
};

// Check states as set files number them.
namespace checkstate {
inline constexpr std::uint8_t kUnchecked = 0;
inline constexpr std::uint8_t kUncheckedPressed = 1;
inline constexpr std::uint8_t kChecked = 2;
inline constexpr std::uint8_t kUncheckedDisabled = 6;
}  // namespace checkstate

inline constexpr std::uint16_t kDefaultRowHeight = 18;
inline constexpr std::uint8_t kDefaultAlignment = 50;

class ItemTree;

class TreeNode {
 public:
  TreeNode() = default;
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;
  ~TreeNode();  // iterative, so that a deep chain cannot exhaust the stack

  mynode data;
  bool expanded = false;
  bool visible = false;
  bool selected = false;
  CheckType check_type = CheckType::None;
  std::uint8_t check_state = checkstate::kUnchecked;
  std::uint16_t height = kDefaultRowHeight;
  std::uint8_t alignment = kDefaultAlignment;

  TreeNode* parent() const { return parent_; }
  bool istoplevel() const { return parent_ != nullptr && parent_->parent_ == nullptr; }
  bool isgroup() const { return wl::isgroup(data); }
  bool checked() const;  // any check state but the unchecked ones

  std::size_t childcount() const { return children_.size(); }
  TreeNode* child(std::size_t index) const { return children_[index].get(); }
  TreeNode* firstchild() const { return children_.empty() ? nullptr : children_.front().get(); }
  // Asks the processor to fetch what a walk reads of this node to find its
  // children, without waiting for it.
  void prefetchchildren() const { __builtin_prefetch(&children_); }
  std::size_t indexinparent() const;
  bool isinsubtreeof(const TreeNode& ancestor) const;  // true for the node itself too
  // No other node made while the program runs has this number, not even
  // after this one is deleted: a window that holds on to a node while the
  // user works elsewhere finds it again by it (`ItemTree::find`).
  std::uint64_t id() const { return id_; }

 private:
  friend class ItemTree;
  static std::uint64_t nextid();
  std::uint64_t id_ = nextid();
  TreeNode* parent_ = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children_;
};

// Pre-order walk over the subtree below `start` (start itself excluded), hidden
// actions included, without recursion. `visit(TreeNode&)` returns false to
// stop the walk. `ahead(parent, next)` is called before the child `next` of
// `parent` is visited: a walk over a large tree can ask for the nodes it is
// about to reach (`TreeNode::prefetchchildren`).
template <typename Visit, typename Ahead>
void forEachBelow(const TreeNode& start, Visit&& visit, Ahead&& ahead) {
  std::vector<std::pair<const TreeNode*, std::size_t>> stack{{&start, 0}};
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    if (next == node->childcount()) {
      stack.pop_back();
      continue;
    }
    ahead(*node, next);
    TreeNode* child = node->child(next++);
    if (!visit(*child)) return;
    if (child->childcount() > 0) stack.emplace_back(child, 0);
  }
}

template <typename Visit>
void forEachBelow(const TreeNode& start, Visit&& visit) {
  forEachBelow(start, std::forward<Visit>(visit), [](const TreeNode&, std::size_t) {});
}

class ItemTree {
 public:
  ItemTree() = default;
  ItemTree(const ItemTree&) = delete;
  ItemTree& operator=(const ItemTree&) = delete;

  TreeNode& root() { return root_; }
  const TreeNode& root() const { return root_; }
  std::size_t toplevelcount() const { return root_.childcount(); }
  bool empty() const { return root_.childcount() == 0; }

  // Appends a plain node (all fields empty, hidden, no check box, height 18).
  TreeNode* appendchild(TreeNode& parent);
  void clear();
  // Removes the node with its whole subtree.
  void remove(TreeNode* node);
  // Moves the node with its subtree to `index` among the children of
  // `newparent` (clamped to the end). Refused when `newparent` lies in the
  // node's own subtree or is not part of this tree.
  bool move(TreeNode* node, TreeNode& newparent, std::size_t index);

  // The node of the tree with this `id`, or nullptr once it is deleted.
  TreeNode* find(std::uint64_t id) const;
  // Every node in traversal order (pre-order, hidden actions included).
  std::vector<TreeNode*> preorder() const;
  std::size_t nodecount() const;

  // New hidden action (or node) appended under the group `nod`; does not commit.
  TreeNode* addabbr(TreeNode& nod, std::string folder, std::string abbr, std::string text,
                    std::string description, std::string ad1, std::string ad2, std::string ad3);
  // New visible group "New Group" appended under `parent` (the root for Add Group).
  TreeNode* addgroup(TreeNode& parent);

  // The top-level nodes the Favorites menu shows.
  std::vector<TreeNode*> favorites() const;
  void clearselection();

  // Told before nodes leave the tree: `remove` tells the node that goes with
  // its subtree, `clear` the root. Whoever holds on to nodes of the tree lets
  // go of those inside `leaving` there. A watch is told for as long as the
  // handle returned for it lives; a tree being destroyed tells nobody.
  using RemovalWatch = std::function<void(const TreeNode& leaving)>;
  [[nodiscard]] std::shared_ptr<const RemovalWatch> watchremovals(RemovalWatch watch);

 private:
  void tellremoving(const TreeNode& leaving);

  TreeNode root_;
  std::vector<std::weak_ptr<const RemovalWatch>> watches_;
};

// True as soon as some node below `group` is a group.
bool hassubgroups(const TreeNode& group);
// The group name of an action: its parent's folder.
const std::string& groupofaction(const TreeNode& action);
// Fetching a node's first-column text re-derives its check box from its flags.
const std::string& firstcolumntext(TreeNode& node);
void rederivecheckbox(TreeNode& node);
// The user ticked or unticked a top-level group's check box: the state is
// already set; the favorite flag follows it. The caller commits.
void togglefavorite(TreeNode& node);

}  // namespace wl
