#include "library/trigger_index.h"

#include <algorithm>

namespace wl {
namespace {

bool lessthan(const TriggerIndex::Entry& entry, std::string_view text) {
  return std::string_view(entry.trigger) < text;
}

}  // namespace

namespace {

// What the rebuild sorts: small and trivially movable, with the first eight
// bytes of the trigger as a number so that most comparisons stay in the key.
struct SortKey {
  std::uint64_t prefix;
  std::string_view trigger;
  std::uint32_t order;  // traversal order
  TreeNode* node;
};

std::uint64_t prefixof(std::string_view text) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = (prefix << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  }
  return prefix;
}

}  // namespace

void TriggerIndex::fillavailable(const ItemTree& tree) {
  std::vector<SortKey> keys;
  std::uint32_t order = 0;
  forEachBelow(tree.root(), [&keys, &order](TreeNode& node) {
    const std::string_view trigger = node.data.abb;
    if (!trigger.empty()) keys.push_back({prefixof(trigger), trigger, order++, &node});
    return true;
  });
  // Equal triggers: the node that comes last in traversal order first.
  std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    // Within eight bytes equal prefixes leave only the length to compare.
    if (a.trigger.size() <= 8 && b.trigger.size() <= 8) {
      if (a.trigger.size() != b.trigger.size()) return a.trigger.size() < b.trigger.size();
    } else if (a.trigger != b.trigger) {
      return a.trigger < b.trigger;
    }
    return a.order > b.order;
  });
  entries_.clear();
  entries_.reserve(keys.size());
  for (const SortKey& key : keys) entries_.push_back({std::string(key.trigger), key.node});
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
