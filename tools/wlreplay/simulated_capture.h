#pragma once
// Key events as the key capture would report a keyboard's presses and
// releases: it keeps which keys are held, so that Ctrl and Alt states, the
// Ctrl+letter control codes and auto-repeat counts come out as they would.

#include <bitset>
#include <cstdint>

#include "engine/key_event.h"
#include "tools/wlreplay/us_keyboard.h"

namespace wl {

struct KeyEvent {
  TKeyStates states;
  TKeyNames names;
};

class SimulatedCapture {
 public:
  KeyEvent press(const KeyDef& key, std::uint32_t time);
  KeyEvent release(const KeyDef& key, std::uint32_t time);
  bool held(std::uint8_t vk) const { return held_.test(vk); }
  bool shiftheld() const;

 private:
  KeyEvent event(const KeyDef& key, bool down, std::uint32_t time) const;
  std::bitset<256> held_;
  std::int32_t repeatcount_ = 0;
};

}  // namespace wl
