#pragma once
// What the input-method backends share about the keys they take: X's key
// codes, the action keys the engine looks at before the keys behind them
// go on, and the time stamp of a key.

#include <cstdint>
#include <span>

namespace wl {

// X key codes (XKB's) are the evdev codes + 8.
inline constexpr std::uint32_t kXkbOffset = 8;

// `vk` is one of the action keys `actionvks`; a right or left modifier key
// matches its generic one (Shift, Ctrl, Alt).
bool isactionkey(std::span<const std::uint8_t> actionvks, std::uint32_t vk);

// A key's time stamp: the monotonic clock in milliseconds.
std::uint32_t monotonicmilliseconds();

}  // namespace wl
