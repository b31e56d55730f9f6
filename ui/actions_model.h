#pragma once
// The actions list `vtv2`: a flat list of rows, each a copy of an action's
// record with the action node it came from (`sourcenode`). Columns
// "description", "trigger", "content" and "group".

#include <QAbstractTableModel>
#include <vector>

#include "library/item_tree.h"

namespace wl {

struct ActionRow {
  mynode record;
  TreeNode* sourcenode = nullptr;
};

class ActionsModel : public QAbstractTableModel {
 public:
  enum Column {
    DescriptionColumn = 0,
    TriggerColumn = 1,
    ContentColumn = 2,
    GroupColumn = 3,
    ColumnCount = 4
  };

  explicit ActionsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // The group fill: the direct actions of `group`, in tree order.
  void fillgroup(TreeNode& group);
  void clear();
  const std::vector<ActionRow>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<ActionRow> rows_;
};

}  // namespace wl
