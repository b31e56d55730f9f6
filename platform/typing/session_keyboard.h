#pragma once
// The keyboard of an input method's session, as the engine sees it: the
// keys and characters the program sends, the hold on what the user types
// and the wait for the action keys, each handed to the session (Session:
// sendkey, typecharacter, holdtyping, releasetyping, setactionkeys,
// actionkeyhandled, flush), which carries them out in order on its thread.

#include <cstdint>
#include <vector>

#include "platform/input.h"

namespace wl {

template <typename Session>
class SessionKeyboard : public KeyboardOutput {
 public:
  explicit SessionKeyboard(Session& session) : session_(session) {}

  void sendkey(std::uint8_t vk, bool down) override { session_.sendkey(vk, down); }
  void typecharacter(char32_t character) override { session_.typecharacter(character); }
  void holdtyping() override { session_.holdtyping(); }
  void releasetyping() noexcept override {
    try {
      session_.releasetyping();
    } catch (...) {
      // Without memory for the call the hold ends by its own limit.
    }
  }
  void setactionkeys(std::vector<std::uint8_t> vks) override {
    session_.setactionkeys(std::move(vks));
  }
  void actionkeyhandled(std::uint32_t keycode, std::uint32_t time) override {
    session_.actionkeyhandled(keycode, time);
  }
  void flush() override { session_.flush(); }

 protected:
  Session& session_;
};

}  // namespace wl
