#pragma once
// The windows that the main window opens, created once at start-up. Their
// controls come with their own changes; until then they are plain windows.

#include <functional>

#include "ui/plain_dialog.h"

namespace wl {

// `TForm2`: creates and edits one action.
class ItemEditor : public PlainDialog {
 public:
  explicit ItemEditor(QWidget* parent = nullptr);
  // The action kind chosen in the editor ("0" to "4"), "" for none.
  std::string chosenkind() const { return kind_; }
  void setkind(std::string kind) { kind_ = std::move(kind); }

 private:
  std::string kind_;
};

// `TForm5`: the options. Its creation loads them (`oncreate`); its
// destruction writes them (`ondestroy`).
class OptionsDialog : public PlainDialog {
 public:
  OptionsDialog(std::function<void()> oncreate, std::function<void()> ondestroy,
                QWidget* parent = nullptr);
  ~OptionsDialog() override;

 private:
  std::function<void()> ondestroy_;
};

// `TForm3`: the marker that places the fixed action-menu position.
class PositionMarker : public PlainDialog {
 public:
  explicit PositionMarker(QWidget* parent = nullptr);
};

}  // namespace wl
