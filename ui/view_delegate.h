#pragma once
// How both views paint their cells: odd rows tinted, the selection blue with
// white text, the row under the mouse underlined, the "trigger" column bold;
// a cell whose text does not fit shows it whole as a tooltip.

#include <QStyledItemDelegate>

namespace wl {

// The model answers true for rows that stand at an odd place among their
// siblings.
inline constexpr int kOddRowRole = Qt::UserRole + 1;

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
  int triggercolumn_;
};

}  // namespace wl
