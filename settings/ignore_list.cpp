#include "settings/ignore_list.h"

#include "base/file_io.h"
#include "library/tree_stream.h"

namespace wl {
namespace {

// An entry as the list shows and stores it: a visible row with a check box,
// ticked or not, and nothing below it. The caption is not part of the entry.
void normaliseentry(ItemTree& ignorelist, TreeNode& entry) {
  while (TreeNode* child = entry.firstchild()) ignorelist.remove(child);
  entry.data.folder.clear();
  entry.check_state = entry.checked() ? checkstate::kChecked : checkstate::kUnchecked;
  entry.check_type = CheckType::CheckBox;
  entry.visible = true;
  entry.expanded = false;
  entry.height = kDefaultRowHeight;
  entry.alignment = kDefaultAlignment;
}

void normaliseall(ItemTree& ignorelist) {
  for (std::size_t i = 0; i < ignorelist.toplevelcount(); ++i) {
    normaliseentry(ignorelist, *ignorelist.root().child(i));
  }
}

std::optional<Bytes> pathchunk(const TreeNode& entry) {
  ByteWriter body;
  body.u32(static_cast<std::uint32_t>(entry.data.text.size()));
  body.append(entry.data.text);
  return std::move(body.bytes());
}

void readpathchunk(TreeNode& entry, std::span<const std::uint8_t> body) {
  ByteReader in(body);
  const auto path = in.take(in.u32());
  entry.data.text.assign(path.begin(), path.end());
}

}  // namespace

std::string_view filenamepart(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\:");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

TreeNode& appendignoreentry(ItemTree& ignorelist, std::string path, bool ticked) {
  TreeNode& entry = *ignorelist.appendchild(ignorelist.root());
  entry.data.text = std::move(path);
  entry.check_state = ticked ? checkstate::kChecked : checkstate::kUnchecked;
  normaliseentry(ignorelist, entry);
  return entry;
}

Bytes writeignorelist(ItemTree& ignorelist) {
  normaliseall(ignorelist);
  TreeStreamWriteOptions options;
  options.caption = [](TreeNode& entry) { return std::string(filenamepart(entry.data.text)); };
  options.userchunk = pathchunk;
  return writetreesection(ignorelist, options);
}

void readignorelist(ItemTree& ignorelist, std::span<const std::uint8_t> bytes) {
  ignorelist.clear();
  TreeStreamReadOptions options;
  options.onuserchunk = readpathchunk;
  try {
    readtreesection(ignorelist, bytes, options);
  } catch (const SetFileError&) {
    // The section is read node by node, each appended before it is parsed:
    // the last one is the damaged one.
    if (!ignorelist.empty()) {
      ignorelist.remove(ignorelist.root().child(ignorelist.toplevelcount() - 1));
    }
    normaliseall(ignorelist);
    throw;
  }
  normaliseall(ignorelist);
}

void saveignorelist(ItemTree& ignorelist, const std::filesystem::path& file) {
  writefileatomically(file, writeignorelist(ignorelist), FileAccess::OwnerOnly);
}

void loadignorelist(ItemTree& ignorelist, const std::filesystem::path& file) {
  readignorelist(ignorelist, readfile(file));
}

}  // namespace wl
