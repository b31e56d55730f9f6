#pragma once
// Enter and the keypad's Enter press a focused button, as Space does. The
// program's flat buttons, links and picture buttons thus answer the keyboard
// as the push buttons of a dialog do; Enter in a dialog's field still
// presses the dialog's default button.

#include <QKeyEvent>

namespace wl {

// Enter or the keypad's Enter, with no modifier held.
inline bool isenterkey(const QKeyEvent& event) {
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

template <typename Button>
class EnterPresses : public Button {
 public:
  using Button::Button;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (isenterkey(*event)) {
      event->accept();
      if (!event->isAutoRepeat()) this->click();
      return;
    }
    Button::keyPressEvent(event);
  }
};

}  // namespace wl
