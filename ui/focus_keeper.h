#pragma once
// Keeps the keyboard focus where a keyboard user expects it, in every window
// of the program:
// - each window shows its focus from the moment it opens, not only after the
//   first Tab;
// - a dialog that closes (the item editor, the options, the About box, a
//   message box, a file chooser) gives the focus back to the control that
//   had it when the dialog opened. When that control is gone, hidden or
//   disabled meanwhile, the nearest of its parents that takes the focus gets
//   it, else `fallback`.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace wl {

class FocusKeeper : public QObject {
 public:
  // Watches every window of the application for as long as it lives.
  explicit FocusKeeper(QWidget* fallback, QObject* parent = nullptr);
  ~FocusKeeper() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Opened {
    QPointer<QWidget> dialog;
    // The control that had the focus, then its parents, nearest first.
    std::vector<QPointer<QWidget>> opener;
  };
  void dialogshown(QWidget* dialog);
  void dialoghidden(QWidget* dialog);
  void giveback(const std::vector<QPointer<QWidget>>& opener);

  QPointer<QWidget> fallback_;
  std::vector<Opened> opened_;
};

// Whether `widget` can take the keyboard focus now.
bool cantakefocus(const QWidget* widget);

}  // namespace wl
