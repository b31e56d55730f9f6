/*
 * Builds three dialogs on PlainDialog, each with its own title and starting size; the options
 * dialog also gets OK and Cancel buttons and runs a callback at each end of its life.
 */
#include "ui/program_windows.h"

#include <QDialogButtonBox>

namespace wl {

ItemEditor::ItemEditor(QWidget* parent) : PlainDialog(QStringLiteral("Action"), "TForm2", parent) {
  resize(480, 360);
}

OptionsDialog::OptionsDialog(std::function<void()> oncreate, std::function<void()> ondestroy,
                             QWidget* parent)
    : PlainDialog(QStringLiteral("Options"), "TForm5", parent), ondestroy_(std::move(ondestroy)) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  body()->addStretch(1);
  body()->addWidget(buttons);
  resize(520, 420);
  if (oncreate) oncreate();
}

OptionsDialog::~OptionsDialog() {
  // Tied to destruction, not to OK or Cancel: the buttons only accept or reject the dialog.
  if (ondestroy_) ondestroy_();
}

PositionMarker::PositionMarker(QWidget* parent)
    : PlainDialog(QStringLiteral("Click here to close and confirm"), "TForm3", parent) {
  resize(220, 60);
}

}  // namespace wl
