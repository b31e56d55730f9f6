#pragma once
// The actions list's selection told by the actions the rows stand for, so
// that it outlives a refill of the list: the rows are new, their source
// nodes are the same.

#include <QItemSelectionModel>
#include <unordered_set>

#include "ui/actions_model.h"

namespace wl {

struct KeptSelection {
  std::unordered_set<const TreeNode*> selected;
  const TreeNode* current = nullptr;
  int currentcolumn = 0;
};

KeptSelection keepselection(const QItemSelectionModel& selection, const ActionsModel& model);

// Selects the rows whose source nodes were selected; the one that had the
// focus gets it again, else the first of them. False, and nothing changed,
// when none of them is listed any more.
bool restoreselection(QItemSelectionModel& selection, const ActionsModel& model,
                      const KeptSelection& kept);

}  // namespace wl
