#pragma once
// Large item trees of random actions for the benchmarks: the same shape on
// every run (a fixed seed), so that figures compare between runs.

#include <cstddef>
#include <string>
#include <vector>

#include "library/item_tree.h"

namespace wl::bench {

struct SetShape {
  std::size_t actions = 0;
  std::size_t groupsize = 100;  // actions per top-level group
  std::size_t shortest = 3;     // trigger length in letters
  std::size_t longest = 8;
  std::size_t textbytes = 0;  // 0: the text is "text of " and the trigger
};

// Fills `tree` with the shape's groups and actions; returns the triggers in
// the order they were made.
std::vector<std::string> generateset(ItemTree& tree, const SetShape& shape);

}  // namespace wl::bench
