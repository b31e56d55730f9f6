/*
 * Paints the cells of the item views and decides their tooltips. initStyleOption turns the model's
 * roles and the cell's state into font and colours; paint adjusts the state, lets the base class
 * draw through that same hook, then lays the focus frame on top. helpEvent prepares a cell in the
 * same way, so its test for text that does not fit allows for the bold font.
 */
#include "ui/view_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/views.h"

namespace wl {

namespace {
const QColor kOddRow(0xF0, 0xF0, 0xFF);
const QColor kSelected(0x2C, 0x8C, 0xC7);

const QStyle& styleof(const QStyleOptionViewItem& option) {
  return option.widget != nullptr ? *option.widget->style() : *QApplication::style();
}
}  // namespace

ViewDelegate::ViewDelegate(int triggercolumn, QObject* parent)
    : QStyledItemDelegate(parent), triggercolumn_(triggercolumn) {}

void ViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  // The base call fills the option from the model, so it comes first; run later, it could
  // overwrite the brush and font set below.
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
  // Null for a widget that is not an ItemView; the row-wide underline and the frame are then left
  // out.
  const auto* view = dynamic_cast<const ItemView*>(option.widget);
  // The whole row under the mouse is underlined, not just the cell.
  if (view != nullptr && view->hoveredrow().isValid() &&
      view->hoveredrow() == index.siblingAtColumn(0))
    shown.state |= QStyle::State_MouseOver;
  // The focus is framed across the row below, not cell by cell.
  shown.state &= ~QStyle::State_HasFocus;
  QStyledItemDelegate::paint(painter, shown, index);
  // Drawn after the cell, whose background would otherwise cover the frame.
  if (view != nullptr && view->focusedrow(index)) paintfocusframe(painter, option, index, *view);
}

// Each cell draws its share of the frame: the top and bottom edges, and the
// left and right ends in the row's first and last columns.
void ViewDelegate::paintfocusframe(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index, const QTreeView& view) {
  const QHeaderView& header = *view.header();
  // The position on screen, not the model's column, because the header may show columns in another
  // order.
  const int place = header.visualIndex(index.column());
  const bool selected = option.state & QStyle::State_Selected;
  // Inside a selected row the frame stands one pixel in, off the blue's edge.
  const QRect cell = selected ? option.rect.adjusted(0, 1, 0, -1) : option.rect;
  QPen pen(selected ? QColor(Qt::white) : kFocusFrameColour);
  pen.setStyle(selected ? Qt::DotLine : Qt::SolidLine);
  painter->save();
  painter->setPen(pen);
  painter->drawLine(cell.topLeft(), cell.topRight());
  painter->drawLine(cell.bottomLeft(), cell.bottomRight());
  const int inset = selected ? 1 : 0;
  if (place == 0)
    painter->drawLine(cell.topLeft() + QPoint(inset, 0), cell.bottomLeft() + QPoint(inset, 0));
  // With five columns, the last one on screen hidden, the right end is drawn at place 5 - 1 - 1 =
  // 3.
  if (place == header.count() - header.hiddenSectionCount() - 1)
    painter->drawLine(cell.topRight() - QPoint(inset, 0), cell.bottomRight() - QPoint(inset, 0));
  painter->restore();
}

bool ViewDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid()) {
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  QStyleOptionViewItem cell = option;
  // The option arrives without the cell's own data; this call fills in the check box feature and
  // the font that the tests below need.
  initStyleOption(&cell, index);
  if (cell.features & QStyleOptionViewItem::HasCheckIndicator) {
    const QRect box =
        styleof(cell).subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, cell.widget);
    const QString hint = index.data(kCheckHintRole).toString();
    // The hint belongs to the box alone: elsewhere in the cell, or with an empty hint, the width
    // test below decides.
    if (box.contains(event->pos()) && !hint.isEmpty()) {
      QToolTip::showText(event->globalPos(), hint, view);
      return true;
    }
  }
  // A cell that needs 180 pixels in a column showing 120 gets the tooltip; equal widths count as
  // fitting.
  const int needed = sizeHint(cell, index).width();
  if (needed > view->visualRect(index).width()) {
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
  } else {
    QToolTip::hideText();
  }
  // Reported as handled even when nothing is shown, so the base class adds no tooltip of its own.
  return true;
}

}  // namespace wl
