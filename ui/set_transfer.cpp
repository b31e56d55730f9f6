#include "ui/set_transfer.h"

#include "library/file_io.h"
#include "library/set_file.h"

namespace wl {

namespace {
// Parses the whole file into a tree that nobody sees; raises on damage.
void check(std::span<const std::uint8_t> bytes) {
  ItemTree scratch;
  loadtreeviewfrombytes(scratch, bytes);
}
}  // namespace

void replaceset(ItemTree& tree, const std::filesystem::path& file) {
  const Bytes bytes = readfile(file);
  check(bytes);
  loadtreeviewfrombytes(tree, bytes);
}

void appendset(ItemTree& tree, const std::filesystem::path& file) {
  const Bytes bytes = readfile(file);
  check(bytes);
  appendfrombytes(tree, bytes);
}

}  // namespace wl
