// wlmkignorelist FILE PATH...: writes a program-restriction list with every
// PATH ticked, as the options dialog would save it.

#include <exception>
#include <iostream>

#include "library/item_tree.h"
#include "settings/ignore_list.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: wlmkignorelist FILE PATH...\n";
    return 2;
  }
  try {
    wl::ItemTree list;
    for (int i = 2; i < argc; ++i) wl::appendignoreentry(list, argv[i], true);
    wl::saveignorelist(list, argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "wlmkignorelist: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
