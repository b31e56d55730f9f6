#include "ui/actions_model.h"

#include "resources/pictures.h"
#include "ui/action_texts.h"

namespace wl {

void ActionsModel::fillgroup(TreeNode& group) {
  beginResetModel();
  rows_.clear();
  for (std::size_t i = 0; i < group.childcount(); ++i) {
    TreeNode* child = group.child(i);
    if (!child->isgroup()) rows_.push_back({child->data, child});
  }
  endResetModel();
}

void ActionsModel::clear() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

int ActionsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ActionsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant ActionsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ActionRow& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    switch (index.column()) {
      case DescriptionColumn:
        return QString::fromStdString(row.record.description);
      case TriggerColumn:
        return QString::fromStdString(row.record.abb);
      case ContentColumn:
        return QString::fromStdString(contenttext(row.record));
      case GroupColumn:
        return QString::fromStdString(groupofaction(*row.sourcenode));
      default:
        return {};
    }
  }
  if (role == Qt::DecorationRole && index.column() == DescriptionColumn) {
    return programpicture(actionkind(row.record) == '4' ? kLoginPicture : kAutoTextPicture);
  }
  return {};
}

QVariant ActionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const captions[] = {"description", "trigger", "content", "group"};
  return section >= 0 && section < ColumnCount ? QString(captions[section]) : QVariant();
}

}  // namespace wl
