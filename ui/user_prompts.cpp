#include "ui/user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace wl {

namespace {

class StandardPrompts : public UserPrompts {
 public:
  void warning(QWidget* parent, const QString& title, const QString& text) override {
    // The texts keep CR LF line breaks; a label breaks lines at LF alone.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Warning, title, shown, QMessageBox::Ok, parent);
    box.exec();
  }

  std::optional<QString> choosefolder(QWidget* parent, const QString& title) override {
    const QString folder = QFileDialog::getExistingDirectory(parent, title);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
  }

  std::optional<QString> choosefile(QWidget* parent, const QString& filter) override {
    const QString file = QFileDialog::getOpenFileName(parent, {}, {}, filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
  }
};

}  // namespace

UserPrompts& standardprompts() {
  static StandardPrompts prompts;
  return prompts;
}

}  // namespace wl
