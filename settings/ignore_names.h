#pragma once
// `ignorenames`: the sorted program file names that the program restrictions
// consult for every finished word. Names are ordered and compared without
// regard to letter case, and each occurs once.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/item_tree.h"

namespace wl {

class IgnoreNames {
 public:
  // False when the name is already there, in any letter case.
  bool add(std::string_view name);
  void clear() { names_.clear(); }
  // Binary search; allocates nothing.
  bool contains(std::string_view name) const noexcept;

  std::span<const std::string> names() const { return names_; }
  std::size_t size() const { return names_.size(); }

 private:
  std::vector<std::string> names_;
};

// Empties `ignorenames` and refills it from the entries of the list in list
// order: with `checkedonly` only ticked entries count, with `filenameonly`
// each path is cut to its file name.
void fillignorelist(const ItemTree& ignorelist, bool checkedonly, bool filenameonly,
                    IgnoreNames& ignorenames);

}  // namespace wl
