#pragma once
// How both views paint their cells: odd rows tinted, the selection blue with
// white text, the row under the mouse underlined, the "trigger" column bold,
// and the row that has the keyboard focus framed across all its cells while
// its view has the focus. A cell whose text does not fit shows it whole as
// a tooltip; a check box shows what it means.

#include <QColor>
#include <QStyledItemDelegate>

class QTreeView;

namespace wl {

// The model answers true for rows that stand at an odd place among their
// siblings.
inline constexpr int kOddRowRole = Qt::UserRole + 1;
// What a cell's check box means, shown as its tooltip.
inline constexpr int kCheckHintRole = Qt::UserRole + 2;

// The frame of the focused row: blue on a row that is not selected, white
// dots inside a selected one.
inline const QColor kFocusFrameColour(0x2C, 0x8C, 0xC7);

class ViewDelegate : public QStyledItemDelegate {
 public:
  ViewDelegate(int triggercolumn, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  static void paintfocusframe(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index, const QTreeView& view);
  int triggercolumn_;
};

}  // namespace wl
