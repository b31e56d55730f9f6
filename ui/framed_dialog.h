#pragma once
// A borderless dialog of the program: window colour #F9F9F9 with a 1-pixel
// frame along its edge (`frameform`), and a 1-pixel light frame one pixel
// outside each of its group panels (`framepanel`). Escape is Cancel; Enter is
// the default button, except where a control takes Enter itself (a text box
// starts a new line).

#include <QDialog>
#include <vector>

namespace wl {

class FramedDialog : public QDialog {
 public:
  // `classname` names the window in the exception log.
  FramedDialog(const char* classname, QWidget* parent);

  // The panel gets its light frame on the dialog.
  void framepanel(QWidget* panel);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QWidget*> framedpanels_;
};

}  // namespace wl
