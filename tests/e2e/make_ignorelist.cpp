// wlmkignorelist FILE PATH...: writes a program-restriction list with every
// PATH ticked, as the options dialog would save it.
// wlmkignorelist --print FILE: prints the list's entries, one per line, as
// "[x] PATH" (ticked) or "[ ] PATH".

#include <exception>
#include <iostream>
#include <string_view>

#include "library/item_tree.h"
#include "settings/ignore_list.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: wlmkignorelist FILE PATH... | wlmkignorelist --print FILE\n";
    return 2;
  }
  try {
    wl::ItemTree list;
    if (std::string_view(argv[1]) == "--print") {
      wl::loadignorelist(list, argv[2]);
      for (std::size_t i = 0; i < list.toplevelcount(); ++i) {
        const wl::TreeNode& entry = *list.root().child(i);
        std::cout << (entry.checked() ? "[x] " : "[ ] ") << entry.data.text << '\n';
      }
      return 0;
    }
    for (int i = 2; i < argc; ++i) wl::appendignoreentry(list, argv[i], true);
    wl::saveignorelist(list, argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "wlmkignorelist: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
