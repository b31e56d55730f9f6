#include "ui/command_prompts.h"

#include <QFileDialog>

#include "ui/message_box.h"

namespace wl {

namespace {

std::optional<QString> chosen(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

// The set-file dialogs: their title, the filter, ".wls" added to a name
// without it, the settings folder to start in. The program's own working
// folder never changes.
void prepare(QFileDialog& dialog, const QString& title, const QString& folder) {
  dialog.setWindowTitle(title);
  dialog.setNameFilter(QString::fromLatin1(kSetFileFilter));
  dialog.setDefaultSuffix(QStringLiteral("wls"));
  dialog.setDirectory(folder);
}

class StandardCommandPrompts : public CommandPrompts {
 public:
  bool confirm(QWidget* parent, const QString& text) override {
    return askyescancel(parent, QStringLiteral("Confirm"), text);
  }
  std::optional<QString> savesetfile(QWidget* parent, const QString& folder) override {
    QFileDialog dialog(parent);
    prepare(dialog, QStringLiteral("Export Set"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return chosen(dialog);
  }
  std::optional<QString> opensetfile(QWidget* parent, const QString& folder) override {
    QFileDialog dialog(parent);
    prepare(dialog, QStringLiteral("Open Set"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen(dialog);
  }
  void warning(QWidget* parent, const QString& title, const QString& text) override {
    standardprompts().warning(parent, title, text);
  }
  std::optional<QString> choosefolder(QWidget* parent, const QString& title) override {
    return standardprompts().choosefolder(parent, title);
  }
  std::optional<QString> choosefile(QWidget* parent, const QString& filter) override {
    return standardprompts().choosefile(parent, filter);
  }
};

}  // namespace

CommandPrompts& standardcommandprompts() {
  static StandardCommandPrompts prompts;
  return prompts;
}

}  // namespace wl
