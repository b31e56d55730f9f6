// ignorelist.dat reader: any bytes read without harm, and what the list holds
// afterwards is written and read back unchanged.
#include <cstdint>
#include <cstdlib>

#include "base/set_file_error.h"
#include "settings/ignore_list.h"
#include "settings/ignore_names.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wl::ItemTree list;
  try {
    wl::readignorelist(list, {data, size});
  } catch (const wl::SetFileError&) {
    // The entries read before the damage stay.
  }
  const wl::Bytes written = wl::writeignorelist(list);
  wl::ItemTree again;
  wl::readignorelist(again, written);
  check(wl::writeignorelist(again) == written);
  check(again.toplevelcount() == list.toplevelcount());

  wl::IgnoreNames ignorenames;
  wl::fillignorelist(again, true, true, ignorenames);
  for (std::size_t i = 0; i < again.toplevelcount(); ++i) {
    const wl::TreeNode& entry = *again.root().child(i);
    check(entry.data.text == list.root().child(i)->data.text);
    check(ignorenames.contains(wl::filenamepart(entry.data.text)) || !entry.checked());
  }
  return 0;
}
