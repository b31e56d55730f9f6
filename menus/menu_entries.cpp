#include "menus/menu_entries.h"

#include <charconv>

namespace wl {

namespace {

constexpr std::string_view kHotkeys = "1234567890";

std::string pathoftext(const std::string& text) {
  return text.substr(0, text.find("???"));
}

}  // namespace

std::string adjustcaption(const TreeNode& node, int hotkey) {
  const mynode& record = node.data;
  std::string t = record.text;
  const char kind = actionkind(record);
  if (kind == '2') {
    if (const auto at = t.find("???"); at != std::string::npos) t.erase(at, 3);
  }
  if (const auto at = t.find("\r\n"); at != std::string::npos) t.erase(at, 2);
  if (kind == '4') t = pathoftext(t) + "   ***********";
  if (flagset(record.aditional3, kFlagUseInMenu)) t = record.description;
  if (hotkey >= 1 && hotkey <= 10) {
    t = std::string("&") + kHotkeys[static_cast<std::size_t>(hotkey - 1)] + ". " + t;
  }
  return t;
}

int getimageindexformenu(TreeNode& node, MenuImages& images) {
  if (node.isgroup()) return 0;
  const char kind = actionkind(node.data);
  if (kind == '0') return 2;
  if (kind == '4') return 1;
  std::string& cached = node.data.aditional2;
  if (!cached.empty()) {
    int index = -1;
    std::from_chars(cached.data(), cached.data() + cached.size(), index);
    return index;
  }
  const int index = images.append(images.shellicon(pathoftext(node.data.text)));
  cached = std::to_string(index);
  return index;
}

TreeNode* entrynode(const QAction* entry) {
  return entry != nullptr ? static_cast<TreeNode*>(entry->data().value<void*>()) : nullptr;
}

bool isfavorite(const TreeNode& node) {
  return !node.isgroup() || flagset(node.data.aditional3, kFlagFavorite);
}

MenuBuilder::MenuBuilder(MenuImages& images, std::function<void(TreeNode&)> onchosen)
    : images_(images), onchosen_(std::move(onchosen)) {}

QAction* MenuBuilder::makeentry(TreeNode& node, int number, QMenu& menu, QAction* before) {
  const QIcon picture = images_.at(getimageindexformenu(node, images_));
  if (node.childcount() > 0) {
    auto* submenu = new QMenu(QString::fromStdString(node.data.folder), &menu);
    submenu->setIcon(picture);
    menu.insertMenu(before, submenu);
    return submenu->menuAction();
  }
  auto* entry = new QAction(picture, QString::fromStdString(node.data.folder), &menu);
  if (!node.isgroup()) {
    entry->setText(QString::fromStdString(adjustcaption(node, number)));
    entry->setData(QVariant::fromValue(static_cast<void*>(&node)));
    TreeNode* chosen = &node;
    QObject::connect(entry, &QAction::triggered, &menu, [this, chosen] { onchosen_(*chosen); });
  }
  menu.insertAction(before, entry);
  return entry;
}

QAction* MenuBuilder::actionentry(TreeNode& node, int hotkey, QMenu& menu) {
  return makeentry(node, hotkey, menu, nullptr);
}

void MenuBuilder::childentry(TreeNode& child, int number, QMenu& menu, QAction* before) {
  QAction* entry = makeentry(child, number, menu, before);
  if (child.childcount() > 0) {
    bool nogroup = false;
    vtvtomenu(child, *entry->menu(), nogroup);
  }
}

void MenuBuilder::vtvtomenu(TreeNode& start, QMenu& menu, bool& groupflag) {
  QMenu* into = &menu;
  if (start.parent() != nullptr && groupflag && start.childcount() == 0) {
    // An empty group: an entry that does nothing.
    menu.addAction(images_.at(0), QString::fromStdString(start.data.folder));
    groupflag = false;
    return;
  }
  if (start.parent() != nullptr && groupflag) {
    // The matched group's own entry: a submenu without a number.
    auto* submenu = new QMenu(QString::fromStdString(start.data.folder), &menu);
    submenu->setIcon(images_.at(getimageindexformenu(start, images_)));
    menu.addMenu(submenu);
    into = submenu;
    groupflag = false;
  }
  for (std::size_t j = 0; j < start.childcount(); ++j)
    childentry(*start.child(j), static_cast<int>(j) + 1, *into, nullptr);
}

void MenuBuilder::vtvtomenuchecked(TreeNode& root, QMenu& menu) {
  for (std::size_t j = 0; j < root.childcount(); ++j) {
    TreeNode& child = *root.child(j);
    if (isfavorite(child)) childentry(child, static_cast<int>(j) + 1, menu, nullptr);
  }
}

void MenuBuilder::vtvtomenuchecked2(TreeNode& root, QMenu& menu, QAction* before) {
  for (std::size_t j = 0; j < root.childcount(); ++j) {
    TreeNode& child = *root.child(j);
    if (isfavorite(child)) childentry(child, static_cast<int>(j) + 1, menu, before);
  }
}

}  // namespace wl
