/*
 * Answers the prompts with the program's message box and Qt's file dialogs, through one shared
 * object.
 */
#include "ui/user_prompts.h"

#include <QFileDialog>

#include "ui/message_box.h"

namespace wl {

namespace {

class StandardPrompts : public UserPrompts {
 public:
  void warning(QWidget* parent, const QString& title, const QString& text) override {
    showmessage(parent, MessageKind::warning, title, text);
  }

  std::optional<QString> choosefolder(QWidget* parent, const QString& title) override {
    const QString folder = QFileDialog::getExistingDirectory(parent, title);
    // Qt reports a cancelled chooser as an empty string, which becomes nullopt here.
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
  // Built on the first call and kept until the program ends, so callers may hold its address.
  static StandardPrompts prompts;
  return prompts;
}

}  // namespace wl
