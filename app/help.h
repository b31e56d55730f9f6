#pragma once
// Help: one page per context number in help/ beside the executable, opened
// in the user's browser; the topic follows the dialog that is visible. A
// page that cannot be shown is named to the user.

#include <QUrl>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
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

// Opens a page in the user's browser; false when no browser could be started.
using PageOpener = std::function<bool(const QUrl& page)>;
bool openinbrowser(const QUrl& page);

enum class HelpOutcome { opened, notopic, missingpage, nobrowser };
struct HelpResult {
  HelpOutcome outcome;
  std::filesystem::path page;  // the topic's page, when there is a topic
};

// Opens the page of the topic with `open`; a page that is not there is not
// handed to the browser.
HelpResult help(const std::filesystem::path& programfolder, const VisibleDialogs& visible,
                const PageOpener& open = openinbrowser);
// What the user is told when the page could not be shown; empty when it was
// shown or there is no topic.
std::string helpnotshowntext(const HelpResult& result);

}  // namespace wl
