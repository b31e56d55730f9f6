#include "ui/active_programs.h"

#include <algorithm>

#include "settings/text_rules.h"

namespace wl {

std::vector<std::string> fillactiveprograms(std::span<const WindowHandle> windows,
                                            const WindowProgramPath& pathof,
                                            std::string_view ownpath) {
  std::vector<std::string> paths;
  for (WindowHandle window : windows) {
    std::string path = pathof(window);
    if (path.empty() || path == ownpath) continue;
    const auto place = std::lower_bound(paths.begin(), paths.end(), path, lessnocase);
    if (place != paths.end() && equalnocase(*place, path)) continue;
    paths.insert(place, std::move(path));
  }
  return paths;
}

}  // namespace wl
