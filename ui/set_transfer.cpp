/*
 * Splits loading a set into a checked read and a change to the tree, so that a caller can do the
 * two apart or in one call.
 */
#include "ui/set_transfer.h"

#include "library/set_file.h"

namespace wl {

Bytes readsetfile(const std::filesystem::path& file) {
  Bytes bytes = readfile(file);
  // Parsed into a tree that nobody sees; raises on damage.
  ItemTree scratch;
  loadtreeviewfrombytes(scratch, bytes);
  return bytes;
}

void replacesetfrom(ItemTree& tree, const Bytes& set) {
  loadtreeviewfrombytes(tree, set);
}

void appendsetfrom(ItemTree& tree, const Bytes& set) {
  appendfrombytes(tree, set);
}

void replaceset(ItemTree& tree, const std::filesystem::path& file) {
  // The read finishes before the tree is touched, so an exception from it leaves the tree as it
  // was.
  replacesetfrom(tree, readsetfile(file));
}

void appendset(ItemTree& tree, const std::filesystem::path& file) {
  appendsetfrom(tree, readsetfile(file));
}

}  // namespace wl
