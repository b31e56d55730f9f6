/*
 * Creates nodes through ItemTree's own calls, reads fixture files and manages a temporary folder
 * for each TempFolder object.
 */
#include "test_trees.h"

#include <cstdlib>

#include "base/file_io.h"

namespace wl::test {

TreeNode* group(ItemTree& tree, TreeNode& parent, const std::string& name) {
  TreeNode* node = tree.addgroup(parent);
  node->data.folder = name;
  return node;
}

TreeNode* action(ItemTree& tree, TreeNode& parent, const std::string& trigger,
                 const std::string& text, const std::string& kind) {
  return tree.addabbr(parent, "", trigger, text, "about " + trigger, kind, "",
                      std::string(kFreshFlags));
}

Bytes fixture(const std::string& name) {
  return readfile(std::filesystem::path(WL_FIXTURES_DIR) / name);
}

TempFolder::TempFolder() {
  // mkdtemp writes the final name over the six X characters, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "wltest.XXXXXX").string();
  path_ = ::mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Owner bits are added first, since removal fails in a folder its owner cannot write to. The
  // error_code overloads keep the destructor from throwing on file errors.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace wl::test
