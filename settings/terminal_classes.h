#pragma once
// Which windows are terminal emulators, by their window class (WM_CLASS):
// a terminal pastes on Shift+Insert, not on Ctrl+V. A built-in list of the
// common terminals, plus the names the user adds in "terminals.txt" in the
// settings folder: one class name a line, "#" starts a comment, blank lines
// and surrounding spaces do not count. Letter case is ignored.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

inline constexpr const char* kTerminalsFileName = "terminals.txt";

// The class names a terminals.txt text lists, in lower case.
std::vector<std::string> parseterminalnames(std::string_view text);

class TerminalClasses {
 public:
  // `userfile` may be missing or empty: then the built-in list alone counts.
  explicit TerminalClasses(std::filesystem::path userfile = {});

  // True when one of a window's class names (its instance and class) is a
  // terminal's. The user's file is read again when it has changed.
  bool isterminal(std::span<const std::string> names);

 private:
  void follow();
  std::filesystem::path userfile_;
  std::optional<std::filesystem::file_time_type> readtime_;
  std::vector<std::string> usernames_;
};

}  // namespace wl
