#pragma once
// The modal questions the dialogs ask the user: a warning with one OK button,
// the folder chooser and the file chooser. The window tests put answers of
// their own in place of the real boxes.

#include <QString>
#include <optional>

class QWidget;

namespace wl {

// The file choosers' filters.
inline constexpr const char* kApplicationFilter = "Applications (*)";
inline constexpr const char* kAnyFileFilter = "All files (*)";

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // A modal message box with one OK button.
  virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
  // `BrowseForFolder`: a file-system folder, or nothing when cancelled.
  virtual std::optional<QString> choosefolder(QWidget* parent, const QString& title) = 0;
  // The file-open dialog with one filter; nothing when cancelled.
  virtual std::optional<QString> choosefile(QWidget* parent, const QString& filter) = 0;
};

// The real boxes and choosers.
UserPrompts& standardprompts();

}  // namespace wl
