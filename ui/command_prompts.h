#pragma once
// The questions the main window's commands ask beside the dialogs' own: the
// confirmation before a delete and the set-file dialogs. The window tests
// answer them in place of the real boxes.

#include "ui/user_prompts.h"

namespace wl {

inline constexpr const char* kSetFileFilter = "Wordloom set (*.wls)";

class CommandPrompts : public UserPrompts {
 public:
  // A question with Yes and Cancel; true for Yes.
  virtual bool confirm(QWidget* parent, const QString& text) = 0;
  // "Export Set": a file to write, asking before it replaces one.
  virtual std::optional<QString> savesetfile(QWidget* parent, const QString& folder) = 0;
  // "Open Set": a set file to read.
  virtual std::optional<QString> opensetfile(QWidget* parent, const QString& folder) = 0;
};

CommandPrompts& standardcommandprompts();

}  // namespace wl
