#pragma once
// `fillactiveprograms`: the executables of the programs that have a window on
// the task bar, for the item editor's Active Programs menu (which the options
// dialog borrows).

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows.h"

namespace wl {

// The executable path behind a window (on Wayland, which tells no process,
// the window's app id); empty when it cannot be read.
using WindowProgramPath = std::function<std::string(WindowHandle window)>;

// The paths of `windows` (the task bar's windows), sorted without regard to
// letter case, each path once (paths that differ only in case count as one),
// leaving out this program's own executable (compared exactly) and every
// window whose path cannot be read.
std::vector<std::string> fillactiveprograms(std::span<const WindowHandle> windows,
                                            const WindowProgramPath& pathof,
                                            std::string_view ownpath);

}  // namespace wl
