#pragma once
// The questions the main window's commands ask: the confirmation before a
// delete, the set-file dialogs, and a warning. The window tests answer them
// in place of the real boxes.

#include <QString>
#include <optional>

class QWidget;

namespace wl {

inline constexpr const char* kSetFileFilter = "Wordloom set (*.wls)";

class CommandPrompts {
 public:
  virtual ~CommandPrompts() = default;
  // A question with Yes and Cancel; true for Yes.
  virtual bool confirm(QWidget* parent, const QString& text) = 0;
  // "Export Set": a file to write, asking before it replaces one.
  virtual std::optional<QString> savesetfile(QWidget* parent, const QString& folder) = 0;
  // "Open Set": a set file to read.
  virtual std::optional<QString> opensetfile(QWidget* parent, const QString& folder) = 0;
  // A message box titled "Warning!" with one OK button.
  virtual void warning(QWidget* parent, const QString& text) = 0;
};

CommandPrompts& standardcommandprompts();

}  // namespace wl
