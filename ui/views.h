#pragma once
// The two views of the main window as the user works with them: keys (F2,
// Del, the context-menu key), double clicks by column, right clicks that
// select before the menu opens, drag and drop, files dropped from a file
// manager, and the row under the mouse repainted as it moves.

#include <QTreeView>
#include <QUrl>
#include <functional>

namespace wl {

class ItemView : public QTreeView {
 public:
  explicit ItemView(QWidget* parent = nullptr);

  std::function<void(int column)> ondoubleclick;
  std::function<void()> onrename;  // F2
  std::function<void()> ondelete;  // Del
  std::function<void(QPoint global)> oncontextmenu;

  // The first cell of the row under the mouse (invalid when there is none).
  const QPersistentModelIndex& hoveredrow() const { return hoveredrow_; }
  // True while a cell is being edited in place.
  bool editing() const { return state() == EditingState; }
  // Whether `index` lies in the current row while the view has the keyboard
  // focus.
  bool focusedrow(const QModelIndex& index) const;
  // Starts in-place editing of `column` in the current row; the selection
  // stays as it is.
  void editcell(int column);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The focused row's frame spans the row: the whole row is painted again.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void sethoveredrow(const QModelIndex& row);
  void updaterow(const QModelIndex& index);
  QPersistentModelIndex hoveredrow_;
};

// Where a drag was let go over the groups tree.
enum class DropPlace { Above, Onto, Below, Nowhere };

// How long a drag rests on a collapsed group before the group opens.
inline constexpr int kAutoExpandDelay = 700;

// A collapsed group under a drag opens after `kAutoExpandDelay`.
class GroupsView : public ItemView {
 public:
  explicit GroupsView(QWidget* parent = nullptr);
  // A drop from `source` (this view or the list) at `target` (a row, or
  // invalid).
  std::function<void(QObject* source, const QModelIndex& target, DropPlace place)> ondrop;
  // Whether the list is the other view that may drop onto this one.
  QObject* listview = nullptr;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool accepts(QDropEvent* event);
};

class ActionsView : public ItemView {
 public:
  explicit ActionsView(QWidget* parent = nullptr);
  // Files dropped from a file manager: their paths, first first.
  std::function<void(const QList<QUrl>& files)> onfilesdropped;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace wl
