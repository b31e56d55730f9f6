#pragma once
// The custom-position marker (`TForm3`): a small borderless window that the
// user drags to where the action menu is to open. "Click here to close and
// confirm" accepts it at its place; any other closing confirms nothing.

#include <QDialog>
#include <QPushButton>

#include "settings/custom_position.h"

namespace wl {

class PositionMarker : public QDialog {
 public:
  explicit PositionMarker(QWidget* parent = nullptr);

  // `Label1Click`: the marker's top-left corner becomes the confirmed
  // position, and the marker closes accepted.
  void Label1Click();
  ScreenPoint confirmed() const { return confirmed_; }

  QPushButton* Label1;  // "Click here to close and confirm"

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ScreenPoint confirmed_;
};

}  // namespace wl
