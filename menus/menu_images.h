#pragma once
// `menuimages`: the nine program pictures, then the shell icons of files,
// folders, programs and addresses appended as actions need them.

#include <QIcon>
#include <QList>
#include <functional>
#include <string>

namespace wl {

class MenuImages {
 public:
  // `shellicon` looks up the small icon of a path or address.
  explicit MenuImages(std::function<QIcon(const std::string& path)> shellicon);

  int count() const { return static_cast<int>(pictures_.size()); }
  // The picture at `index`; a null icon beyond the list.
  QIcon at(int index) const;
  int append(const QIcon& picture);
  QIcon shellicon(const std::string& path) const { return shellicon_(path); }

 private:
  std::function<QIcon(const std::string&)> shellicon_;
  QList<QIcon> pictures_;
};

// The desktop's icon of a file, folder or program, and a web picture for an
// address.
QIcon desktopshellicon(const std::string& path);

}  // namespace wl
