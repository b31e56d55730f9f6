#pragma once
// The default widths of a view's columns, measured in the view's font so
// that their texts show: each column is as wide as its header and a typical
// text, and one column takes the width that is left. When the view is too
// narrow for all of that, the other columns give way, in the order they are
// listed, down to their headers' widths before the remaining column's header
// is cut. Once the user sizes a
// column, the widths are the user's and stay as they are.

#include <QHeaderView>
#include <QObject>
#include <QTreeView>
#include <vector>

namespace wl {

struct ColumnDefault {
  int column;
  // The column's default width: `pixels`, or, when `characters` is set, the
  // width of that many average characters of the view's font (bold in a bold
  // column) with the cell's margins and, in a column that shows one, its
  // picture. Never narrower than the column's header.
  int pixels = 0;
  int characters = 0;
  bool bold = false;
  bool picture = false;
};

class ColumnWidths : public QObject {
 public:
  // `restcolumn` takes the width that the columns of `defaults` leave.
  ColumnWidths(QTreeView& view, std::vector<ColumnDefault> defaults, int restcolumn);

  // Whether the user has sized a column, which ends the fitting.
  bool usersized() const { return usersized_; }
  // The width a column needs to show its header text whole.
  int headerwidth(int column) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit();
  int defaultwidth(const ColumnDefault& column) const;

  QTreeView& view_;
  std::vector<ColumnDefault> defaults_;
  int restcolumn_;
  bool fitting_ = false;
  bool usersized_ = false;
};

}  // namespace wl
