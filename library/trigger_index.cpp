#include "library/trigger_index.h"

#include <algorithm>
#include <cstdint>

namespace wl {
namespace {

bool lessthan(const TriggerIndex::Entry& entry, std::string_view text) {
  return std::string_view(entry.trigger) < text;
}

}  // namespace

namespace {

// What the rebuild sorts: sixteen bytes, with the first eight bytes of the
// trigger as a number, so that nearly every comparison stays in the key.
struct SortKey {
  std::uint64_t prefix;  // bytes 1 to 8, big-endian, zero-padded
  std::uint32_t length;  // of the trigger, up to UINT32_MAX
  std::uint32_t order;   // traversal order: the node's place in `nodes`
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
  std::vector<const TreeNode*> nodes;
  std::vector<SortKey> keys;
  forEachBelow(tree.root(), [&nodes, &keys](TreeNode& node) {
    const std::string_view trigger = node.data.abb;
    if (trigger.empty()) return true;
    const auto length =
        static_cast<std::uint32_t>(std::min<std::size_t>(trigger.size(), UINT32_MAX));
    keys.push_back({prefixof(trigger), length, static_cast<std::uint32_t>(nodes.size())});
    nodes.push_back(&node);
    return true;
  });
  const auto triggerof = [&nodes](const SortKey& key) -> std::string_view {
    return nodes[key.order]->data.abb;
  };
  // Equal prefixes: when either trigger fits in eight bytes it is the start of
  // the other, so the shorter comes first; longer ones compare in full. Equal
  // triggers: the node that comes last in traversal order first.
  std::sort(keys.begin(), keys.end(), [&triggerof](const SortKey& a, const SortKey& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    if (a.length <= 8 || b.length <= 8) {
      if (a.length != b.length) return a.length < b.length;
    } else if (const int order = triggerof(a).compare(triggerof(b)); order != 0) {
      return order < 0;
    }
    return a.order > b.order;
  });
  entries_.clear();
  entries_.reserve(keys.size());
  prefixes_.clear();
  prefixes_.reserve(keys.size());
  // A trigger of up to eight bytes is all in its key: the nodes themselves,
  // scattered in memory, are not visited again.
  for (const SortKey& key : keys) {
    TreeNode* node = const_cast<TreeNode*>(nodes[key.order]);
    prefixes_.push_back(key.prefix);
    if (key.length > 8) {
      entries_.push_back({node->data.abb, node});
      continue;
    }
    char bytes[8];
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<char>(key.prefix >> (56 - 8 * i));
    entries_.push_back({std::string(bytes, key.length), node});
  }
}

void TriggerIndex::addavailable(TreeNode& node) {
  if (node.data.abb.empty()) return;
  auto at =
      std::lower_bound(entries_.begin(), entries_.end(), std::string_view(node.data.abb), lessthan);
  prefixes_.insert(prefixes_.begin() + (at - entries_.begin()), prefixof(node.data.abb));
  entries_.insert(at, Entry{node.data.abb, &node});
}

void TriggerIndex::clear() {
  entries_.clear();
  prefixes_.clear();
}

std::span<const TriggerIndex::Entry> TriggerIndex::lookup(std::string_view word) const {
  // The prefixes follow the entries' order: the search runs over plain
  // numbers side by side, and the texts are compared only among the entries
  // that share the word's first eight bytes.
  const std::uint64_t prefix = prefixof(word);
  const auto [low, high] = std::equal_range(prefixes_.begin(), prefixes_.end(), prefix);
  const auto begin = entries_.begin() + (low - prefixes_.begin());
  const auto end = entries_.begin() + (high - prefixes_.begin());
  auto first = std::lower_bound(begin, end, word, lessthan);
  auto last = first;
  while (last != end && last->trigger == word) ++last;
  return {first, last};
}

}  // namespace wl
