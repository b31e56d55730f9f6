#pragma once
// Synthetic keys on Wayland: the input-method session's virtual keyboard,
// which the compositor does not bring back to the keyboard grab, its commits
// of text into a field that speaks text-input, and the session's hold on
// what the user types (KeyGate). Every call returns at once; the session's
// thread carries the calls out in their order.

#include "platform/typing/session_keyboard.h"
#include "platform/wayland/input_method_session.h"

namespace wl {

class WaylandKeyboard : public SessionKeyboard<InputMethodSession> {
 public:
  using SessionKeyboard::SessionKeyboard;

  void releaseheldmodifiers() override { session_.releaseheldmodifiers(); }
  bool cancommittext() override { return session_.textinputactive(); }
  void committext(std::size_t erase, std::string_view text) override {
    session_.committext(erase, text);
  }
  void beginbatch() override { session_.beginbatch(); }
  void endbatch() noexcept override;
};

}  // namespace wl
