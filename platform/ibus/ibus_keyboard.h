#pragma once
// Synthetic keys and text through the program's IBus engine: text as the
// engine's commit, the trigger through the field's surrounding text or as
// forwarded keys, and the session's hold on what the user types. Every call
// returns at once; the session's thread carries the calls out in order.
//
// IBus keeps password fields from every engine: a text for a field that
// takes no text from IBus goes as typed keys through the desktop's own
// keyboard where it has one (X11), else nowhere.

#include <cstdint>
#include <vector>

#include "platform/ibus/ibus_session.h"
#include "platform/input.h"

namespace wl {

class IbusKeyboard : public KeyboardOutput {
 public:
  // `typist` types keys into any field; null where the desktop has none.
  IbusKeyboard(IbusSession& session, KeyboardOutput* typist)
      : session_(session), typist_(typist) {}

  void sendkey(std::uint8_t vk, bool down) override { session_.sendkey(vk, down); }
  void typecharacter(char32_t character) override { session_.typecharacter(character); }
  // The user's own modifiers never reach what the engine sends.
  void releaseheldmodifiers() override {}
  bool cancommittext() override { return session_.fieldfocused(); }
  void committext(std::size_t erase, std::string_view text) override;
  void holdtyping() override { session_.holdtyping(); }
  void releasetyping() noexcept override;
  void setactionkeys(std::vector<std::uint8_t> vks) override {
    session_.setactionkeys(std::move(vks));
  }
  void actionkeyhandled(std::uint32_t keycode, std::uint32_t time) override {
    session_.actionkeyhandled(keycode, time);
  }
  void flush() override { session_.flush(); }

 private:
  IbusSession& session_;
  KeyboardOutput* typist_;
};

}  // namespace wl
