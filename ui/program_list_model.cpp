/*
 * Shows the top level of a borrowed ItemTree as a flat list with check boxes: row n is child n of
 * the root. No rows are cached, so each read goes to the tree, and the begin and end calls around
 * a change keep attached views in step with it. Row lookups go through entry(), whose null result
 * stands for a row that does not exist.
 */
#include "ui/program_list_model.h"

#include <QFileInfo>
#include <algorithm>

#include "settings/ignore_list.h"
#include "ui/qt_text.h"

namespace wl {

ProgramListModel::ProgramListModel(ItemTree& ignorelist, QObject* parent)
    : QAbstractListModel(parent), ignorelist_(ignorelist) {}

TreeNode* ProgramListModel::entry(int row) const {
  // An invalid QModelIndex has row -1, so it ends here as null and callers need no validity check
  // of their own.
  if (row < 0 || static_cast<std::size_t>(row) >= ignorelist_.toplevelcount()) return nullptr;
  return ignorelist_.root().child(static_cast<std::size_t>(row));
}

void ProgramListModel::append(const std::string& path) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  appendignoreentry(ignorelist_, path, true);
  endInsertRows();
}

void ProgramListModel::removerows(std::vector<int> rows) {
  // Highest row first: removing row 1 would turn row 3 into row 2, while the order 3, 1 keeps the
  // numbers still to come valid. Sorting also brings duplicates together for unique.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : rows) {
    TreeNode* node = entry(row);
    if (node == nullptr) continue;
    beginRemoveRows({}, row, row);
    ignorelist_.remove(node);
    endRemoveRows();
  }
}

void ProgramListModel::reset() {
  beginResetModel();
  endResetModel();
}

int ProgramListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ignorelist_.toplevelcount());
}

QVariant ProgramListModel::data(const QModelIndex& index, int role) const {
  const TreeNode* node = entry(index.row());
  if (node == nullptr) return {};
  const std::string& path = node->data.text;
  switch (role) {
    case Qt::DisplayRole:
      return qtext(filenamepart(path));
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      return qtext(path);
    case Qt::DecorationRole:
      return icons_.icon(QFileInfo(qtext(path)));
    case Qt::CheckStateRole:
      return node->checked() ? Qt::Checked : Qt::Unchecked;
    default:
      return {};
  }
}

bool ProgramListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TreeNode* node = entry(index.row());
  if (node == nullptr || role != Qt::CheckStateRole) return false;
  // A partially checked value counts as unticked.
  const bool ticked = value.value<Qt::CheckState>() == Qt::Checked;
  node->check_state = ticked ? checkstate::kChecked : checkstate::kUnchecked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags ProgramListModel::flags(const QModelIndex& index) const {
  if (entry(index.row()) == nullptr) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

}  // namespace wl
