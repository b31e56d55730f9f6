#pragma once
// Help: one page per context number in help/ beside the executable, opened
// in the user's browser; the topic follows the dialog that is visible.

#include <filesystem>
#include <optional>
#include <string_view>

namespace wl {

inline constexpr int kHelpOptions = 1;
inline constexpr int kHelpMainWindow = 10;
inline constexpr int kHelpFirstKind = 290;  // Auto Text; each further kind adds 10

struct VisibleDialogs {
  bool options = false;
  bool editor = false;
  std::string_view editorkind;  // the kind chosen in the item editor, "" for none
};

// The context number, or nothing when the item editor shows no kind.
std::optional<int> helptopic(const VisibleDialogs& visible);
std::filesystem::path helppage(const std::filesystem::path& programfolder, int topic);
// Opens the page of the topic; false when there is none or it cannot be opened.
bool help(const std::filesystem::path& programfolder, const VisibleDialogs& visible);

}  // namespace wl
