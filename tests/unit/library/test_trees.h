#pragma once
// Small trees and files shared by the library tests.

#include <filesystem>
#include <string>

#include "library/byte_io.h"
#include "library/item_tree.h"

namespace wl::test {

// A group as the program creates it, with a name.
TreeNode* group(ItemTree& tree, TreeNode& parent, const std::string& name);
// An action as the item editor creates it.
TreeNode* action(ItemTree& tree, TreeNode& parent, const std::string& trigger,
                 const std::string& text, const std::string& kind = "0");

Bytes fixture(const std::string& name);

// A fresh empty folder under the system's temporary folder, removed on destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace wl::test
