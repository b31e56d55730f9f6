#pragma once
// The About box (`TForm4`): the program's name, version and what it does, in
// the frame of the other dialogs.

#include "ui/dialog_look.h"
#include "ui/framed_dialog.h"

namespace wl {

class AboutBox : public FramedDialog {
 public:
  explicit AboutBox(QWidget* parent);

  ImageButton* ok() const { return ok_; }

 private:
  ImageButton* ok_ = nullptr;
};

}  // namespace wl
