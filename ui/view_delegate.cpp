#include "ui/view_delegate.h"

#include "ui/views.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace wl {

namespace {
const QColor kOddRow(0xF0, 0xF0, 0xFF);
const QColor kSelected(0x2C, 0x8C, 0xC7);
}  // namespace

ViewDelegate::ViewDelegate(int triggercolumn, QObject* parent)
    : QStyledItemDelegate(parent), triggercolumn_(triggercolumn) {}

void ViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (index.column() == triggercolumn_) option->font.setBold(true);
  if (option->state & QStyle::State_MouseOver) option->font.setUnderline(true);
  if (index.data(kOddRowRole).toBool()) option->backgroundBrush = kOddRow;
  option->palette.setColor(QPalette::Highlight, kSelected);
  option->palette.setColor(QPalette::HighlightedText, Qt::white);
}

void ViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  QStyleOptionViewItem shown = option;
  // The whole row under the mouse is underlined, not just the cell.
  if (const auto* view = dynamic_cast<const ItemView*>(option.widget)) {
    if (view->hoveredrow().isValid() && view->hoveredrow() == index.siblingAtColumn(0))
      shown.state |= QStyle::State_MouseOver;
  }
  QStyledItemDelegate::paint(painter, shown, index);
}

bool ViewDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid()) {
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const int needed = sizeHint(cell, index).width();
  if (needed > view->visualRect(index).width()) {
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
  } else {
    QToolTip::hideText();
  }
  return true;
}

}  // namespace wl
