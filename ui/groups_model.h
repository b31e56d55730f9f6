#pragma once
// The groups tree `vtv` as a view of the item tree itself: groups are rows,
// actions stay hidden children. Columns "group" and "trigger"; top-level
// groups carry the Favorites check box. A group keeps its row whatever its
// name: one renamed to nothing is still there to be renamed back.

#include <QAbstractItemModel>
#include <functional>

#include "library/item_tree.h"

namespace wl {

class GroupsModel : public QAbstractItemModel {
 public:
  enum Column { GroupColumn = 0, TriggerColumn = 1, ColumnCount = 2 };

  // `commit` runs after the user changed the tree through the model;
  // `checktrigger` passes a typed trigger (false: it was refused).
  GroupsModel(ItemTree& tree, std::function<void()> commit,
              std::function<bool(const std::string&)> checktrigger = {}, QObject* parent = nullptr);

  TreeNode* nodeof(const QModelIndex& index) const;
  QModelIndex indexof(TreeNode* group, int column = 0) const;
  // A new group "New Group" appended under `parent` (the root: a top-level
  // one), announced to the views as one inserted row.
  TreeNode* addgroup(TreeNode& parent);
  // `change` alters the shape of the tree (deletes, moves, loads): the views
  // let go of every row before it runs and read the tree again after.
  void reshape(const std::function<void()>& change);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  TreeNode& nodeorroot(const QModelIndex& index) const;

  ItemTree& tree_;
  std::function<void()> commit_;
  std::function<bool(const std::string&)> checktrigger_;
};

// Whether a node is a row of the groups tree: a group, or a node shown as
// one (a group whose name was emptied). Hidden actions are no rows.
bool isgrouprow(const TreeNode& node);
// The n-th group among the children of `parent`, and a group's row among
// its sibling groups (actions do not count as rows).
TreeNode* groupchild(const TreeNode& parent, int row);
int grouprow(const TreeNode& group);
int groupchildcount(const TreeNode& parent);

}  // namespace wl
