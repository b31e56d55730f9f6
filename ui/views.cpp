/*
 * Gives the two tree views shared handling of mouse, keys and row repainting, and passes user
 * actions to optional callbacks. ItemView keeps the hovered row and answers which row has the
 * focus; the cell painter reads both. The derived views differ in what may be dropped: groups take
 * their own rows and those of the paired list, actions take files. Drops never reach Qt's own
 * handling, so changing the data is left to the callbacks.
 */
#include "ui/views.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMimeData>

namespace wl {

ItemView::ItemView(QWidget* parent) : QTreeView(parent) {
  // Without tracking, move events come only while a button is held, and the hovered row would not
  // follow the mouse.
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // No click or key opens an editor by itself; editcell does it with a direct call to edit().
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
  header()->setSectionsClickable(true);
}

bool ItemView::focusedrow(const QModelIndex& index) const {
  const QModelIndex current = currentIndex();
  // The column is left out, so every cell of the current row matches. The parent is compared
  // because row numbers repeat under each parent.
  return hasFocus() && current.isValid() && index.row() == current.row() &&
         index.parent() == current.parent();
}

void ItemView::updaterow(const QModelIndex& index) {
  if (!index.isValid()) return;
  const QRect cell = visualRect(index);
  // Spans the full width of the viewport, since repainting one cell would leave parts of the old
  // frame in the others.
  viewport()->update(QRect(0, cell.top(), viewport()->width(), cell.height()));
}

void ItemView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  updaterow(previous);
  updaterow(current);
}

void ItemView::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  updaterow(currentIndex());
}

void ItemView::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  updaterow(currentIndex());
}

void ItemView::editcell(int column) {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  const QModelIndex cell = current.siblingAtColumn(column);
  // NoUpdate moves the current cell without touching the selection, so several selected rows stay
  // selected while one is edited.
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
  edit(cell);
}

void ItemView::keyPressEvent(QKeyEvent* event) {
  // While an editor is open both keys go to the base class, so Delete cannot remove the row being
  // renamed.
  if (state() != EditingState) {
    if (event->key() == Qt::Key_F2 && onrename) {
      onrename();
      return;
    }
    if (event->key() == Qt::Key_Delete && ondelete) {
      ondelete();
      return;
    }
  }
  QTreeView::keyPressEvent(event);
}

void ItemView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex cell = indexAt(event->position().toPoint());
  // Returning here skips the base class's own answer to a double click, such as expanding a group.
  if (cell.isValid() && ondoubleclick) {
    ondoubleclick(cell.column());
    event->accept();
    return;
  }
  QTreeView::mouseDoubleClickEvent(event);
}

void ItemView::sethoveredrow(const QModelIndex& row) {
  if (row == hoveredrow_) return;
  hoveredrow_ = row;
  viewport()->update();  // the whole row is underlined, not just one cell
}

void ItemView::mouseMoveEvent(QMouseEvent* event) {
  // Stored as column 0 so that all cells of a row give the same index. Past the last row the index
  // is invalid, which clears the hover.
  sethoveredrow(indexAt(event->position().toPoint()).siblingAtColumn(0));
  QTreeView::mouseMoveEvent(event);
}

void ItemView::leaveEvent(QEvent* event) {
  sethoveredrow({});
  QTreeView::leaveEvent(event);
}

void ItemView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse) {
    // A right click selects the row under the mouse first.
    const QModelIndex under = indexAt(event->pos());
    // A click inside the selection leaves it alone, so a menu can act on several selected rows.
    if (under.isValid() && !selectionModel()->isSelected(under)) {
      selectionModel()->setCurrentIndex(
          under, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
  }
  if (oncontextmenu) {
    // A menu asked for by keyboard opens at the lower left corner of the current cell instead of
    // at the mouse.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft());
    oncontextmenu(at);
  }
  event->accept();
}

GroupsView::GroupsView(QWidget* parent) : ItemView(parent) {
  setAutoExpandDelay(kAutoExpandDelay);
}

bool GroupsView::accepts(QDropEvent* event) {
  // Its own rows are accepted over empty space too; such a drop reaches ondrop with an invalid
  // target and Nowhere.
  if (event->source() == this) return true;
  // From the list only onto a group row.
  if (event->source() == listview && listview != nullptr)
    return indexAt(event->position().toPoint()).isValid();
  return false;
}

void GroupsView::dragEnterEvent(QDragEnterEvent* event) {
  // The position does not matter yet; dragMoveEvent judges it on each move.
  if (event->source() == this || (listview != nullptr && event->source() == listview)) {
    event->acceptProposedAction();
    // The view opens a collapsed group under the drag only in this state.
    setState(DraggingState);
  } else {
    event->ignore();
  }
}

void GroupsView::dragMoveEvent(QDragMoveEvent* event) {
  QTreeView::dragMoveEvent(event);  // the drop indicator, and a collapsed row opening
  // Comes after the base class, which sets the event's answer by its own rules; this one must have
  // the last word.
  if (accepts(event)) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void GroupsView::dropEvent(QDropEvent* event) {
  const QModelIndex target = indexAt(event->position().toPoint());
  DropPlace place = DropPlace::Nowhere;
  if (target.isValid()) {
    switch (dropIndicatorPosition()) {
      case AboveItem:
        place = DropPlace::Above;
        break;
      case OnItem:
        place = DropPlace::Onto;
        break;
      case BelowItem:
        place = DropPlace::Below;
        break;
      default:
        break;
    }
  }
  // If the drag ended as a move, the view it started from would remove the dragged rows itself.
  event->setDropAction(Qt::IgnoreAction);  // the tree moves its nodes itself
  event->accept();
  // The base class's dropEvent is not called, so the dragging state and the drop indicator are
  // cleared here.
  setState(NoState);
  viewport()->update();
  // The state is already reset when the callback runs. The source tells it whether groups or
  // listed actions were dropped.
  if (ondrop && accepts(event)) ondrop(event->source(), target, place);
}

ActionsView::ActionsView(QWidget* parent) : ItemView(parent) {}

void ActionsView::dragEnterEvent(QDragEnterEvent* event) {
  // Rows dragged from another view are refused unless they carry URLs.
  if (event->source() == this || event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void ActionsView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->source() == this) {
    event->acceptProposedAction();
  } else if (event->mimeData()->hasUrls()) {
    // Files are taken as a copy, so the program they come from is not told that they were moved.
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void ActionsView::dropEvent(QDropEvent* event) {
  // A drop of its own rows does nothing; files make a new action.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  // A null source means that the drag began in another application, so URLs from the program's own
  // widgets make no action.
  if (event->source() == nullptr && event->mimeData()->hasUrls() && onfilesdropped)
    onfilesdropped(event->mimeData()->urls());
}

}  // namespace wl
