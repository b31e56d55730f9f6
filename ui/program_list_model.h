#pragma once
// The options dialog's program list `vt` as a view of the program-restriction
// list `ignorelist`: one row per entry with its check box, the program's
// small icon and the file-name part of its path.

#include <QAbstractListModel>
#include <QFileIconProvider>
#include <string>
#include <vector>

#include "library/item_tree.h"

namespace wl {

class ProgramListModel : public QAbstractListModel {
 public:
  explicit ProgramListModel(ItemTree& ignorelist, QObject* parent = nullptr);

  TreeNode* entry(int row) const;
  // Appends a ticked entry for `path`.
  void append(const std::string& path);
  // Deletes the entries of `rows` (any order).
  void removerows(std::vector<int> rows);
  // The list changed underneath (a reload): every row is read again.
  void reset();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  ItemTree& ignorelist_;
  QFileIconProvider icons_;
};

}  // namespace wl
