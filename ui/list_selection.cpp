#include "ui/list_selection.h"

namespace wl {

namespace {
const TreeNode* sourceof(const ActionsModel& model, const QModelIndex& index) {
  if (!index.isValid() || index.row() >= model.rowCount()) return nullptr;
  return model.rows()[static_cast<std::size_t>(index.row())].sourcenode;
}
}  // namespace

KeptSelection keepselection(const QItemSelectionModel& selection, const ActionsModel& model) {
  KeptSelection kept;
  for (const QModelIndex& row : selection.selectedRows())
    kept.selected.insert(sourceof(model, row));
  kept.selected.erase(nullptr);
  const QModelIndex current = selection.currentIndex();
  kept.current = sourceof(model, current);
  kept.currentcolumn = current.isValid() ? current.column() : 0;
  return kept;
}

bool restoreselection(QItemSelectionModel& selection, const ActionsModel& model,
                      const KeptSelection& kept) {
  QItemSelection rows;
  int firstselected = -1;
  int current = -1;
  int runstart = -1;  // contiguous selected rows make one range
  const int lastcolumn = model.columnCount() - 1;
  auto endrun = [&](int end) {
    if (runstart >= 0) rows.select(model.index(runstart, 0), model.index(end, lastcolumn));
    runstart = -1;
  };
  for (int row = 0; row < model.rowCount(); ++row) {
    const TreeNode* source = model.rows()[static_cast<std::size_t>(row)].sourcenode;
    if (source == kept.current && current < 0) current = row;
    if (!kept.selected.contains(source)) {
      endrun(row - 1);
      continue;
    }
    if (firstselected < 0) firstselected = row;
    if (runstart < 0) runstart = row;
  }
  endrun(model.rowCount() - 1);
  if (rows.isEmpty()) return false;
  if (current < 0) current = firstselected;
  selection.setCurrentIndex(model.index(current, kept.currentcolumn),
                            QItemSelectionModel::NoUpdate);
  selection.select(rows, QItemSelectionModel::ClearAndSelect);
  return true;
}

}  // namespace wl
