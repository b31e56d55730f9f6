#pragma once
// Synthetic keys and text through the program's IBus engine: text as the
// engine's commit, the trigger through the field's surrounding text or as
// forwarded keys, and the session's hold on what the user types. Every call
// returns at once; the session's thread carries the calls out in order.
//
// IBus keeps password fields from every engine: a text for a field that
// takes no text from IBus goes as typed keys through the desktop's own
// keyboard where it has one (X11), else nowhere.

#include "platform/ibus/ibus_session.h"
#include "platform/typing/session_keyboard.h"

namespace wl {

class IbusKeyboard : public SessionKeyboard<IbusSession> {
 public:
  // `typist` types keys into any field; null where the desktop has none.
  IbusKeyboard(IbusSession& session, KeyboardOutput* typist)
      : SessionKeyboard(session), typist_(typist) {}

  // The user's own modifiers never reach what the engine sends.
  void releaseheldmodifiers() override {}
  // After one of the program's menus the focus is on its way back: the
  // field takes text once it has it.
  bool cancommittext() override;
  void committext(std::size_t erase, std::string_view text) override;
  // At once where the field tells its text: one deletion, not one for each
  // character (a Wayland program takes only the last of several).
  void erasecharacters(std::size_t count) override { session_.erasecharacters(count); }

 private:
  KeyboardOutput* typist_;
};

}  // namespace wl
