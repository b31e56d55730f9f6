#pragma once
// IBus's keys as the engine's side sees them, and back: the capture record
// of a key the daemon hands the engine (its symbol, its evdev key code, its
// state with IBus's modifier bits, which are X's), and the symbol and key
// code of a key the program sends.

#include <cstdint>

#include "platform/typing/captured_key.h"

namespace wl {

// `time` is the record's time stamp: IBus gives none.
CapturedKey ibuscapturedkey(std::uint32_t keyval, std::uint32_t keycode, std::uint32_t state,
                            std::uint32_t time);

// The key a synthetic press of `vk` sends: its symbol and evdev key code
// (0 where the position does not matter to the program).
struct IbusKey {
  std::uint32_t keyval = 0;
  std::uint32_t keycode = 0;
};
IbusKey ibuskeyofvirtualkey(std::uint8_t vk);

}  // namespace wl
