#include "menus/menu_images.h"

#include <QFileIconProvider>
#include <QFileInfo>

#include "resources/pictures.h"

namespace wl {

MenuImages::MenuImages(std::function<QIcon(const std::string& path)> shellicon)
    : shellicon_(std::move(shellicon)) {
  for (int index = 0; index < kProgramPictureCount; ++index)
    pictures_.push_back(programpicture(index));
}

QIcon MenuImages::at(int index) const {
  return index >= 0 && index < count() ? pictures_[index] : QIcon();
}

int MenuImages::append(const QIcon& picture) {
  pictures_.push_back(picture);
  return count() - 1;
}

QIcon desktopshellicon(const std::string& path) {
  const QString text = QString::fromStdString(path);
  const QFileIconProvider provider;
  if (text.contains(QStringLiteral("://")) && !text.startsWith(QStringLiteral("file://")))
    return QIcon::fromTheme(QStringLiteral("applications-internet"),
                            provider.icon(QFileIconProvider::Network));
  const QFileInfo info(text);
  return info.exists() ? provider.icon(info) : provider.icon(QFileIconProvider::File);
}

}  // namespace wl
