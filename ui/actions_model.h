#pragma once
// The actions list `vtv2`: a flat list of rows, each a copy of an action's
// record with the action node it came from (`sourcenode`). Columns
// "description", "trigger", "content" and "group". The list watches its
// tree: a row whose node leaves the tree leaves the list at once, so that
// every row's `sourcenode` is a node of the tree, whoever deletes it.

#include <QAbstractTableModel>
#include <QIcon>
#include <functional>
#include <memory>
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

  // `settrigger` checks and stores a trigger typed into the list (false
  // when the check refused it); `commit` ends every accepted edit.
  struct Edits {
    std::function<bool(const std::string& trigger)> checktrigger;
    std::function<void()> commit;
    // The picture of an action of kind 1 to 3 (its shell icon).
    std::function<QIcon(TreeNode& action)> shellpicture;
  };
  // The list of actions of `tree`.
  explicit ActionsModel(ItemTree& tree, Edits edits = {}, QObject* parent = nullptr);

  // The group fill: the direct actions of `group`, a group of the tree, in
  // tree order.
  void fillgroup(TreeNode& group);
  // "Show all": every action of the tree, in traversal order.
  void fillall();
  // Search: the actions whose description, trigger or content holds `text`,
  // compared in upper case; an empty text is found nowhere.
  void search(const QString& text);
  void clear();
  // Sorts the rows ascending by `column` with the list's comparison; the
  // selection moves with its rows.
  void sortbycolumn(int column);
  // A row inserted after `row` (the duplicate of an action).
  void insertrow(int row, ActionRow added);
  const std::vector<ActionRow>& rows() const { return rows_; }
  ActionRow* rowat(const QModelIndex& index);

  bool listshowsall() const { return listshowsall_; }
  TreeNode* showngroup() const { return showngroup_; }
  // Where the rows came from: a fill from the same place again (the same
  // group, "Show all" again, another search) is a refill of the same list.
  enum class Filling { nothing, group, all, search };
  struct Source {
    Filling filling = Filling::nothing;
    const TreeNode* group = nullptr;
    bool operator==(const Source&) const = default;
  };
  Source source() const { return source_; }
  // The list lets go of its rows and of the group it showed: the next fill
  // makes a new list, not a refill.
  void forget();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

 private:
  void setrows(std::vector<ActionRow> rows, Source source);
  // `leaving` and its subtree are about to leave the tree.
  void nodesleaving(const TreeNode& leaving);

  ItemTree& tree_;
  std::shared_ptr<const ItemTree::RemovalWatch> watch_;
  Edits edits_;
  std::vector<ActionRow> rows_;
  bool listshowsall_ = false;
  TreeNode* showngroup_ = nullptr;
  Source source_;
};

}  // namespace wl
