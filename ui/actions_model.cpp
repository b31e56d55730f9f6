#include "ui/actions_model.h"

#include "resources/pictures.h"
#include "ui/action_texts.h"
#include "ui/list_order.h"
#include "ui/view_delegate.h"

#include <algorithm>

namespace wl {

ActionsModel::ActionsModel(ItemTree& tree, Edits edits, QObject* parent)
    : QAbstractTableModel(parent),
      tree_(tree),
      watch_(tree.watchremovals([this](const TreeNode& leaving) { nodesleaving(leaving); })),
      edits_(std::move(edits)) {}

void ActionsModel::setrows(std::vector<ActionRow> rows, Source source) {
  beginResetModel();
  rows_ = std::move(rows);
  source_ = source;
  endResetModel();
}

void ActionsModel::fillgroup(TreeNode& group) {
  std::vector<ActionRow> rows;
  showngroup_ = &group;
  if (group.childcount() > 0) listshowsall_ = false;
  for (std::size_t i = 0; i < group.childcount(); ++i) {
    TreeNode* child = group.child(i);
    if (!child->isgroup()) rows.push_back({child->data, child});
  }
  setrows(std::move(rows), {Filling::group, &group});
}

void ActionsModel::fillall() {
  std::vector<ActionRow> rows;
  listshowsall_ = true;
  forEachBelow(tree_.root(), [&rows](TreeNode& node) {
    if (!node.isgroup()) rows.push_back({node.data, &node});
    return true;
  });
  setrows(std::move(rows), {Filling::all, nullptr});
}

void ActionsModel::search(const QString& text) {
  std::vector<ActionRow> rows;
  const QString wanted = text.toUpper();
  bool ascii = true;
  for (const QChar c : wanted) ascii = ascii && c.unicode() < 0x80;
  if (!wanted.isEmpty()) {
    auto holds = [&](const std::string& field) { return containsupper(field, wanted, ascii); };
    forEachBelow(tree_.root(), [&](TreeNode& node) {
      if (!node.isgroup() &&
          (holds(node.data.description) || holds(node.data.abb) || holds(node.data.text)))
        rows.push_back({node.data, &node});
      return true;
    });
  }
  setrows(std::move(rows), {Filling::search, nullptr});
}

void ActionsModel::clear() {
  setrows({}, {});
}

void ActionsModel::forget() {
  showngroup_ = nullptr;
  clear();
}

void ActionsModel::nodesleaving(const TreeNode& leaving) {
  if (showngroup_ != nullptr && showngroup_->isinsubtreeof(leaving)) showngroup_ = nullptr;
  if (source_.group != nullptr && source_.group->isinsubtreeof(leaving)) source_ = {};
  auto goes = [&](int row) {
    return rows_[static_cast<std::size_t>(row)].sourcenode->isinsubtreeof(leaving);
  };
  // From the end, each run of rows that go announced as one removal.
  for (int row = rowCount() - 1; row >= 0; --row) {
    if (!goes(row)) continue;
    const int last = row;
    while (row > 0 && goes(row - 1)) --row;
    beginRemoveRows({}, row, last);
    rows_.erase(rows_.begin() + row, rows_.begin() + last + 1);
    endRemoveRows();
  }
}

void ActionsModel::sortbycolumn(int column) {
  auto key = [column](const ActionRow& row) -> std::string_view {
    switch (column) {
      case DescriptionColumn:
        return row.record.description;
      case TriggerColumn:
        return row.record.abb;
      case ContentColumn:
        return row.record.text;
      default:
        return groupofaction(*row.sourcenode);
    }
  };
  emit layoutAboutToBeChanged();
  // Sorted as (key, place) pairs; the rows move once at the end.
  std::vector<std::pair<std::string_view, std::size_t>> order;
  order.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) order.emplace_back(key(rows_[i]), i);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return compareutf8(a.first, b.first) < 0; });
  std::vector<ActionRow> sorted;
  sorted.reserve(rows_.size());
  std::vector<int> newplace(rows_.size());
  for (const auto& entry : order) {
    newplace[entry.second] = static_cast<int>(sorted.size());
    sorted.push_back(std::move(rows_[entry.second]));
  }
  rows_ = std::move(sorted);
  // The views' selection and focus follow their rows to the new places.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& place : before)
    after.append(index(newplace[static_cast<std::size_t>(place.row())], place.column()));
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

void ActionsModel::insertrow(int row, ActionRow added) {
  const int at = std::clamp(row + 1, 0, rowCount());
  beginInsertRows({}, at, at);
  rows_.insert(rows_.begin() + at, std::move(added));
  endInsertRows();
}

ActionRow* ActionsModel::rowat(const QModelIndex& index) {
  if (!index.isValid() || index.row() >= rowCount()) return nullptr;
  return &rows_[static_cast<std::size_t>(index.row())];
}

bool ActionsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  ActionRow* row = rowat(index);
  if (row == nullptr || role != Qt::EditRole || index.column() != TriggerColumn) return false;
  // Lines of a record cannot hold a line break: one typed or pasted is a space.
  const std::string trigger = asoneline(value.toString().toStdString());
  if (trigger != row->record.abb && (!edits_.checktrigger || edits_.checktrigger(trigger))) {
    row->record.abb = trigger;
    row->sourcenode->data.abb = trigger;
    emit dataChanged(index, index);
  }
  if (edits_.commit) edits_.commit();
  return true;
}

Qt::ItemFlags ActionsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  if (index.column() == TriggerColumn) flags |= Qt::ItemIsEditable;
  return flags;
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
  if (role == Qt::EditRole && index.column() == TriggerColumn)
    return QString::fromStdString(row.record.abb);
  if (role == Qt::DisplayRole) {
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
    const char kind = actionkind(row.sourcenode->data);
    if (kind == '0') return programpicture(kAutoTextPicture);
    if (kind == '4') return programpicture(kLoginPicture);
    return edits_.shellpicture ? edits_.shellpicture(*row.sourcenode) : QVariant();
  }
  if (role == kOddRowRole) return index.row() % 2 == 1;
  return {};
}

QVariant ActionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const captions[] = {"description", "trigger", "content", "group"};
  return section >= 0 && section < ColumnCount ? QString(captions[section]) : QVariant();
}

}  // namespace wl
