#include "ui/groups_model.h"

#include "resources/pictures.h"
#include "ui/view_delegate.h"

#include <algorithm>

namespace wl {

bool isgrouprow(const TreeNode& node) {
  return node.visible || node.isgroup();
}

TreeNode* groupchild(const TreeNode& parent, int row) {
  for (std::size_t i = 0; i < parent.childcount(); ++i) {
    TreeNode* child = parent.child(i);
    if (isgrouprow(*child) && row-- == 0) return child;
  }
  return nullptr;
}

int grouprow(const TreeNode& group) {
  const TreeNode* parent = group.parent();
  int row = 0;
  for (std::size_t i = 0; i < parent->childcount(); ++i) {
    const TreeNode* child = parent->child(i);
    if (child == &group) return row;
    if (isgrouprow(*child)) ++row;
  }
  return -1;
}

int groupchildcount(const TreeNode& parent) {
  int count = 0;
  for (std::size_t i = 0; i < parent.childcount(); ++i) count += isgrouprow(*parent.child(i));
  return count;
}

GroupsModel::GroupsModel(ItemTree& tree, std::function<void()> commit,
                         std::function<bool(const std::string&)> checktrigger, QObject* parent)
    : QAbstractItemModel(parent),
      tree_(tree),
      commit_(std::move(commit)),
      checktrigger_(std::move(checktrigger)) {}

TreeNode* GroupsModel::nodeof(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

TreeNode& GroupsModel::nodeorroot(const QModelIndex& index) const {
  TreeNode* node = nodeof(index);
  return node != nullptr ? *node : tree_.root();
}

QModelIndex GroupsModel::indexof(TreeNode* group, int column) const {
  if (group == nullptr || group->parent() == nullptr) return {};
  return createIndex(grouprow(*group), column, group);
}

TreeNode* GroupsModel::addgroup(TreeNode& parent) {
  const int row = groupchildcount(parent);
  beginInsertRows(parent.parent() != nullptr ? indexof(&parent) : QModelIndex(), row, row);
  TreeNode* added = tree_.addgroup(parent);
  endInsertRows();
  return added;
}

void GroupsModel::reshape(const std::function<void()>& change) {
  beginResetModel();
  // The reset ends even when the change raises: the views must not stay
  // without rows.
  struct EndReset {
    GroupsModel& model;
    ~EndReset() { model.endResetModel(); }
  } end{*this};
  change();
}

QModelIndex GroupsModel::index(int row, int column, const QModelIndex& parent) const {
  if (column < 0 || column >= ColumnCount || row < 0) return {};
  TreeNode* child = groupchild(nodeorroot(parent), row);
  return child != nullptr ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex GroupsModel::parent(const QModelIndex& index) const {
  const TreeNode* node = nodeof(index);
  if (node == nullptr || node->istoplevel()) return {};
  return indexof(node->parent());
}

int GroupsModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  return groupchildcount(nodeorroot(parent));
}

int GroupsModel::columnCount(const QModelIndex&) const {
  return ColumnCount;
}

QVariant GroupsModel::data(const QModelIndex& index, int role) const {
  TreeNode* node = nodeof(index);
  if (node == nullptr) return {};
  const bool groupcolumn = index.column() == GroupColumn;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return QString::fromStdString(groupcolumn ? firstcolumntext(*node) : node->data.abb);
    case kOddRowRole:
      // Hidden actions count among the siblings.
      return node->indexinparent() % 2 == 1;
    case Qt::DecorationRole:
      if (!groupcolumn) return {};
      return node->expanded && hassubgroups(*node) ? expandedgrouppicture()
                                                   : programpicture(kFolderPicture);
    case kCheckHintRole:
    case Qt::AccessibleDescriptionRole:
      // The check box of a top-level group: its meaning, for the tooltip and
      // for assistive technology, which reads the group's name as the cell's.
      if (!groupcolumn || !node->istoplevel()) return {};
      return QStringLiteral("Show in Favorites");
    case Qt::CheckStateRole:
      if (!groupcolumn || !node->istoplevel()) return {};
      rederivecheckbox(*node);
      return node->checked() ? Qt::Checked : Qt::Unchecked;
    default:
      return {};
  }
}

bool GroupsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TreeNode* node = nodeof(index);
  if (node == nullptr) return false;
  if (role == Qt::EditRole) {
    // A line break cannot stand in a record's line: one typed or pasted is a space.
    const std::string text = asoneline(value.toString().toStdString());
    if (index.column() == GroupColumn) {
      // Any name goes, the empty one too; the row stays a row.
      node->visible = true;
      node->data.folder = text;
    } else if (text != node->data.abb && (!checktrigger_ || checktrigger_(text))) {
      node->data.abb = text;
    }
    emit dataChanged(index, index);
    if (commit_) commit_();
    return true;
  }
  if (role != Qt::CheckStateRole || !node->istoplevel()) return false;
  const bool ticked = value.toInt() == Qt::Checked;
  node->check_state = ticked ? checkstate::kChecked : checkstate::kUnchecked;
  togglefavorite(*node);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  if (commit_) commit_();
  return true;
}

Qt::ItemFlags GroupsModel::flags(const QModelIndex& index) const {
  const TreeNode* node = nodeof(index);
  if (node == nullptr) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                        Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  if (index.column() == GroupColumn && node->istoplevel()) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant GroupsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == GroupColumn ? QStringLiteral("group") : QStringLiteral("trigger");
}

}  // namespace wl
