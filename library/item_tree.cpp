#include "library/item_tree.h"

#include <algorithm>
#include <atomic>

namespace wl {

std::uint64_t TreeNode::nextid() {
  // Each thread takes its numbers in blocks: loading a large set makes a
  // node at a time, and one shared counter step per node would cost more
  // than the rest of making it.
  constexpr std::uint64_t kBlock = 4096;
  static std::atomic<std::uint64_t> taken{0};
  thread_local std::uint64_t next = 0;
  thread_local std::uint64_t end = 0;
  if (next == end) {
    next = taken.fetch_add(kBlock, std::memory_order_relaxed) + 1;
    end = next + kBlock;
  }
  return next++;
}

TreeNode::~TreeNode() {
  std::vector<std::unique_ptr<TreeNode>> pending = std::move(children_);
  while (!pending.empty()) {
    std::unique_ptr<TreeNode> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children_) pending.push_back(std::move(child));
    node->children_.clear();
  }
}

bool TreeNode::checked() const {
  return check_state != checkstate::kUnchecked && check_state != checkstate::kUncheckedPressed &&
         check_state != checkstate::kUncheckedDisabled;
}

std::size_t TreeNode::indexinparent() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& sibling) { return sibling.get() == this; });
  return static_cast<std::size_t>(it - siblings.begin());
}

bool TreeNode::isinsubtreeof(const TreeNode& ancestor) const {
  for (const TreeNode* node = this; node != nullptr; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

TreeNode* ItemTree::appendchild(TreeNode& parent) {
  // Every member has its initial value: no zeroing of the whole node first.
  std::unique_ptr<TreeNode> node(new TreeNode);
  node->parent_ = &parent;
  parent.children_.push_back(std::move(node));
  return parent.children_.back().get();
}

void ItemTree::clear() {
  if (!root_.children_.empty()) tellremoving(root_);
  std::vector<std::unique_ptr<TreeNode>> old = std::move(root_.children_);
  root_.children_.clear();
}

void ItemTree::remove(TreeNode* node) {
  if (node == nullptr || node->parent_ == nullptr) return;
  tellremoving(*node);
  auto& siblings = node->parent_->children_;
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(node->indexinparent()));
}

bool ItemTree::move(TreeNode* node, TreeNode& newparent, std::size_t index) {
  if (node == nullptr || node->parent_ == nullptr) return false;
  if (newparent.isinsubtreeof(*node) || !newparent.isinsubtreeof(root_)) return false;
  auto& oldsiblings = node->parent_->children_;
  const std::size_t oldindex = node->indexinparent();
  std::unique_ptr<TreeNode> owned = std::move(oldsiblings[oldindex]);
  oldsiblings.erase(oldsiblings.begin() + static_cast<std::ptrdiff_t>(oldindex));
  // Moving down within the same parent: the removal shifted the target left.
  if (node->parent_ == &newparent && index > oldindex) --index;
  auto& newsiblings = newparent.children_;
  index = std::min(index, newsiblings.size());
  owned->parent_ = &newparent;
  newsiblings.insert(newsiblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  return true;
}

std::shared_ptr<const ItemTree::RemovalWatch> ItemTree::watchremovals(RemovalWatch watch) {
  auto handle = std::make_shared<const RemovalWatch>(std::move(watch));
  watches_.push_back(handle);
  return handle;
}

void ItemTree::tellremoving(const TreeNode& leaving) {
  std::erase_if(watches_, [](const auto& watch) { return watch.expired(); });
  // A copy: a watch told may start or end watches.
  const std::vector<std::weak_ptr<const RemovalWatch>> watches = watches_;
  for (const auto& weak : watches) {
    if (const auto watch = weak.lock()) (*watch)(leaving);
  }
}

TreeNode* ItemTree::find(std::uint64_t id) const {
  TreeNode* found = nullptr;
  forEachBelow(root_, [id, &found](TreeNode& node) {
    if (node.id() == id) found = &node;
    return found == nullptr;
  });
  return found;
}

std::vector<TreeNode*> ItemTree::preorder() const {
  std::vector<TreeNode*> nodes;
  forEachBelow(root_, [&nodes](TreeNode& node) {
    nodes.push_back(&node);
    return true;
  });
  return nodes;
}

std::size_t ItemTree::nodecount() const {
  std::size_t count = 0;
  forEachBelow(root_, [&count](TreeNode&) {
    ++count;
    return true;
  });
  return count;
}

TreeNode* ItemTree::addabbr(TreeNode& nod, std::string folder, std::string abbr, std::string text,
                            std::string description, std::string ad1, std::string ad2,
                            std::string ad3) {
  TreeNode* node = appendchild(nod);
  node->visible = false;
  node->data = mynode{std::move(folder), std::move(description), std::move(abbr), std::move(ad1),
                      std::move(ad2),    std::move(ad3),         std::move(text)};
  return node;
}

TreeNode* ItemTree::addgroup(TreeNode& parent) {
  TreeNode* node = appendchild(parent);
  node->visible = true;
  node->data.folder = "New Group";
  node->data.aditional3 = std::string(kFreshFlags);
  node->check_type = CheckType::CheckBox;
  node->check_state = checkstate::kUnchecked;
  return node;
}

std::vector<TreeNode*> ItemTree::favorites() const {
  std::vector<TreeNode*> result;
  for (std::size_t i = 0; i < root_.childcount(); ++i) {
    TreeNode* node = root_.child(i);
    if (node->checked() || !node->isgroup()) result.push_back(node);
  }
  return result;
}

void ItemTree::clearselection() {
  forEachBelow(root_, [](TreeNode& node) {
    node.selected = false;
    return true;
  });
}

bool hassubgroups(const TreeNode& group) {
  bool found = false;
  forEachBelow(group, [&found](TreeNode& node) {
    found = node.isgroup();
    return !found;
  });
  return found;
}

const std::string& groupofaction(const TreeNode& action) {
  static const std::string none;
  return action.parent() != nullptr ? action.parent()->data.folder : none;
}

void rederivecheckbox(TreeNode& node) {
  if (node.istoplevel()) {
    node.check_type = CheckType::CheckBox;
    node.check_state = flagset(node.data.aditional3, kFlagFavorite) ? checkstate::kChecked
                                                                    : checkstate::kUnchecked;
  } else {
    node.check_type = CheckType::None;
  }
}

const std::string& firstcolumntext(TreeNode& node) {
  rederivecheckbox(node);
  return node.data.folder;
}

void togglefavorite(TreeNode& node) {
  setflag(node.data.aditional3, kFlagFavorite, node.checked());
}

}  // namespace wl
