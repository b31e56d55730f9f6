#include "ui/column_widths.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

namespace wl {

ColumnWidths::ColumnWidths(QTreeView& view, std::vector<ColumnDefault> defaults, int restcolumn)
    : QObject(&view), view_(view), defaults_(std::move(defaults)), restcolumn_(restcolumn) {
  QHeaderView& header = *view_.header();
  header.setStretchLastSection(false);
  for (int column = 0; column < header.count(); ++column)
    header.setSectionResizeMode(
        column, column == restcolumn_ ? QHeaderView::Stretch : QHeaderView::Interactive);
  connect(&header, &QHeaderView::sectionResized, this, [this](int column, int, int) {
    if (!fitting_ && column != restcolumn_) usersized_ = true;
  });
  view_.installEventFilter(this);
  view_.viewport()->installEventFilter(this);
  header.installEventFilter(this);
  fit();
}

int ColumnWidths::headerwidth(int column) const {
  return view_.header()->sectionSizeHint(column);
}

int ColumnWidths::defaultwidth(const ColumnDefault& column) const {
  int width = column.pixels;
  if (column.characters > 0) {
    QFont font = view_.font();
    font.setBold(column.bold);
    // A cell's text and picture stand between the margins of its focus frame.
    const int margin =
        view_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view_) + 1;
    width = QFontMetrics(font).averageCharWidth() * column.characters + 2 * margin;
    if (column.picture) {
      const QSize picture = view_.iconSize();
      width += 2 * margin + (picture.isValid() ? picture.width()
                                               : view_.style()->pixelMetric(
                                                     QStyle::PM_SmallIconSize, nullptr, &view_));
    }
  }
  return std::max(width, headerwidth(column.column));
}

void ColumnWidths::fit() {
  if (usersized_) return;
  std::vector<int> widths;
  int needed = headerwidth(restcolumn_);
  for (const ColumnDefault& column : defaults_) {
    widths.push_back(defaultwidth(column));
    needed += widths.back();
  }
  int excess = needed - view_.viewport()->width();
  for (std::size_t i = 0; i < defaults_.size() && excess > 0; ++i) {
    const int yielded = std::min(excess, widths[i] - headerwidth(defaults_[i].column));
    widths[i] -= yielded;
    excess -= yielded;
  }
  fitting_ = true;
  for (std::size_t i = 0; i < defaults_.size(); ++i)
    view_.header()->resizeSection(defaults_[i].column, widths[i]);
  fitting_ = false;
}

bool ColumnWidths::eventFilter(QObject* watched, QEvent* event) {
  const bool resized = watched == view_.viewport() && event->type() == QEvent::Resize;
  if (resized || event->type() == QEvent::FontChange) fit();
  return false;
}

}  // namespace wl
