#include "settings/ignore_names.h"

#include <algorithm>

#include "settings/ignore_list.h"
#include "settings/text_rules.h"

namespace wl {

bool IgnoreNames::add(std::string_view name) {
  const auto place = std::lower_bound(names_.begin(), names_.end(), name, lessnocase);
  if (place != names_.end() && equalnocase(*place, name)) return false;
  names_.emplace(place, name);
  return true;
}

bool IgnoreNames::contains(std::string_view name) const noexcept {
  const auto place = std::lower_bound(names_.begin(), names_.end(), name, lessnocase);
  return place != names_.end() && equalnocase(*place, name);
}

void fillignorelist(const ItemTree& ignorelist, bool checkedonly, bool filenameonly,
                    IgnoreNames& ignorenames) {
  ignorenames.clear();
  for (std::size_t i = 0; i < ignorelist.toplevelcount(); ++i) {
    const TreeNode& entry = *ignorelist.root().child(i);
    if (checkedonly && !entry.checked()) continue;
    const std::string& path = entry.data.text;
    ignorenames.add(filenameonly ? filenamepart(path) : std::string_view(path));
  }
}

}  // namespace wl
