#include "app/help.h"

#include <QDesktopServices>
#include <QString>
#include <system_error>

namespace wl {

std::optional<int> helptopic(const VisibleDialogs& visible) {
  if (visible.options) return kHelpOptions;
  if (!visible.editor) return kHelpMainWindow;
  if (visible.editorkind.size() != 1) return std::nullopt;
  const char kind = visible.editorkind.front();
  if (kind < '0' || kind > '4') return std::nullopt;
  return kHelpFirstKind + 10 * (kind - '0');
}

std::filesystem::path helppage(const std::filesystem::path& programfolder, int topic) {
  return programfolder / "help" / (std::to_string(topic) + ".html");
}

bool openinbrowser(const QUrl& page) {
  return QDesktopServices::openUrl(page);
}

HelpResult help(const std::filesystem::path& programfolder, const VisibleDialogs& visible,
                const PageOpener& open) {
  const std::optional<int> topic = helptopic(visible);
  if (!topic) return {HelpOutcome::notopic, {}};
  const auto page = helppage(programfolder, *topic);
  std::error_code error;
  if (!std::filesystem::is_regular_file(page, error)) return {HelpOutcome::missingpage, page};
  const bool opened = open(QUrl::fromLocalFile(QString::fromStdString(page.string())));
  return {opened ? HelpOutcome::opened : HelpOutcome::nobrowser, page};
}

std::string helpnotshowntext(const HelpResult& result) {
  switch (result.outcome) {
    case HelpOutcome::missingpage:
      return "The help page cannot be found:\r\n" + result.page.string();
    case HelpOutcome::nobrowser:
      return "No web browser could be started to show the help page:\r\n" + result.page.string() +
             "\r\nOpen that file in a browser of your choice.";
    case HelpOutcome::opened:
    case HelpOutcome::notopic:
      break;
  }
  return {};
}

}  // namespace wl
