#pragma once
// The About box (`TForm4`): the program's name, version and what it does.

#include <QDialog>

namespace wl {

class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* parent);
};

}  // namespace wl
