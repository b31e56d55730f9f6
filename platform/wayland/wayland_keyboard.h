#pragma once
// Synthetic keys on Wayland: the input-method session's virtual keyboard,
// which the compositor does not bring back to the keyboard grab, its commits
// of text into a field that speaks text-input, and the session's hold on
// what the user types (KeyGate). Every call returns at once; the session's
// thread carries the calls out in their order.

#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/wayland/input_method_session.h"

namespace wl {

class WaylandKeyboard : public KeyboardOutput {
 public:
  explicit WaylandKeyboard(InputMethodSession& session) : session_(session) {}

  void sendkey(std::uint8_t vk, bool down) override { session_.sendkey(vk, down); }
  void typecharacter(char32_t character) override { session_.typecharacter(character); }
  void releaseheldmodifiers() override { session_.releaseheldmodifiers(); }
  bool cancommittext() override { return session_.textinputactive(); }
  void committext(std::size_t erase, std::string_view text) override {
    session_.committext(erase, text);
  }
  void holdtyping() override { session_.holdtyping(); }
  void releasetyping() noexcept override;
  void setactionkeys(std::vector<std::uint8_t> vks) override {
    session_.setactionkeys(std::move(vks));
  }
  void actionkeyhandled(std::uint32_t keycode, std::uint32_t time) override {
    session_.actionkeyhandled(keycode, time);
  }
  void flush() override { session_.flush(); }
  void beginbatch() override { session_.beginbatch(); }
  void endbatch() noexcept override;

 private:
  InputMethodSession& session_;
};

}  // namespace wl
