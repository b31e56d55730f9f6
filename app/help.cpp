#include "app/help.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <string>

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

bool help(const std::filesystem::path& programfolder, const VisibleDialogs& visible) {
  const std::optional<int> topic = helptopic(visible);
  if (!topic) return false;
  const auto page = helppage(programfolder, *topic);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

}  // namespace wl
