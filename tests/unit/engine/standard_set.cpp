#include "standard_set.h"

#include <stdexcept>

#include "../library/test_trees.h"

namespace wl::test {

StandardSet::StandardSet() {
  TreeNode* main = group(tree_, tree_.root(), "Main");
  const std::vector<std::vector<std::string>> actions = {
      {"sig", "Best regards", "0"},
      {"café", "Café au lait", "0"},
      {"tmp", "/tmp", "1"},
      {"np", "notepad???readme.txt", "2"},
      {"np2", "notepad", "2"},
      {"bad", "notepad???", "2"},
      {"doc", "/home/u/a b.txt???view", "3"},
      {"in", "joe???s3cret", "4"},
      {"user", "joe", "4"},
      {"nokind", "plain", ""},
      {"dup", "first", "0"},
      {"dup", "second", "0"},
      {"grp", "action text", "0"},
  };
  for (const auto& row : actions) action(tree_, *main, row[0], row[1], row[2]);
  TreeNode* sub = group(tree_, *main, "Sub");
  sub->data.abb = "grp";
  action(tree_, *sub, "x", "inside", "0");
}

TreeNode& StandardSet::node(std::string_view trigger) {
  TreeNode* found = nullptr;
  forEachBelow(tree_.root(), [&](const TreeNode& node) {
    if (node.data.abb == trigger) found = const_cast<TreeNode*>(&node);
    return found == nullptr;
  });
  if (found == nullptr)
    throw std::invalid_argument("no node with the trigger " + std::string(trigger));
  return *found;
}

Options makeoptions(const OptionValues& values) {
  Options options;
  for (const auto& [option, value] : values) options.setboolean(option, value);
  return options;
}

std::string jointimeline(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace wl::test
