// Any bytes given as a set file end in a tree or in a SetFileError.

#include <cstddef>
#include <cstdint>

#include "base/set_file_error.h"
#include "library/set_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  wl::ItemTree tree;
  try {
    wl::loadtreeviewfrombytes(tree, bytes);
    // What loads must save and load again to the same bytes.
    const wl::Bytes saved = wl::encodesetfile(tree);
    wl::ItemTree again;
    wl::loadtreeviewfrombytes(again, saved);
    if (wl::encodesetfile(again) != saved) __builtin_trap();
  } catch (const wl::SetFileError&) {
  }
  try {
    wl::appendfrombytes(tree, bytes);
  } catch (const wl::SetFileError&) {
  }
  return 0;
}
