#include "bench/generated_set.h"

#include <random>

namespace wl::bench {
namespace {

std::string textfor(const std::string& trigger, std::size_t bytes) {
  std::string text = "text of " + trigger;
  if (text.size() >= bytes) return text;
  // Words and line breaks, as a stored signature or letter would have.
  static constexpr std::string_view kFiller =
      " Kind regards, and thank you for your message of today.\r\n";
  while (text.size() < bytes) text += kFiller.substr(0, bytes - text.size());
  return text;
}

}  // namespace

std::vector<std::string> generateset(ItemTree& tree, const SetShape& shape) {
  std::mt19937 random(4711);
  std::uniform_int_distribution<std::size_t> length(shape.shortest, shape.longest);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::vector<std::string> triggers;
  triggers.reserve(shape.actions);
  TreeNode* group = nullptr;
  for (std::size_t i = 0; i < shape.actions; ++i) {
    if (i % shape.groupsize == 0) {
      group = tree.addgroup(tree.root());
      group->data.folder = "Group " + std::to_string(i / shape.groupsize);
    }
    std::string trigger(length(random), ' ');
    for (char& c : trigger) c = static_cast<char>(letter(random));
    tree.addabbr(*group, "", trigger, textfor(trigger, shape.textbytes), "", "0", "",
                 std::string(kFreshFlags));
    triggers.push_back(std::move(trigger));
  }
  return triggers;
}

}  // namespace wl::bench
