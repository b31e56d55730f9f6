#include "library/trigger_index.h"

#include <algorithm>

namespace wl {
namespace {

bool lessthan(const TriggerIndex::Entry& entry, std::string_view text) {
  return std::string_view(entry.trigger) < text;
}

}  // namespace

void TriggerIndex::fillavailable(const ItemTree& tree) {
  entries_.clear();
  forEachBelow(tree.root(), [this](TreeNode& node) {
    if (!node.data.abb.empty()) entries_.push_back({node.data.abb, &node});
    return true;
  });
  // Inserting each entry before its equals yields reverse traversal order
  // among equal texts; a stable sort of the reversed list gives the same.
  std::reverse(entries_.begin(), entries_.end());
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.trigger < b.trigger; });
}

void TriggerIndex::addavailable(TreeNode& node) {
  if (node.data.abb.empty()) return;
  auto at =
      std::lower_bound(entries_.begin(), entries_.end(), std::string_view(node.data.abb), lessthan);
  entries_.insert(at, Entry{node.data.abb, &node});
}

std::span<const TriggerIndex::Entry> TriggerIndex::lookup(std::string_view word) const {
  auto first = std::lower_bound(entries_.begin(), entries_.end(), word, lessthan);
  auto last = first;
  while (last != entries_.end() && last->trigger == word) ++last;
  return {first, last};
}

}  // namespace wl
