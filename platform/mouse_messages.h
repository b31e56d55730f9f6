#pragma once
// The mouse messages: message 0x1400 carries the mouse message as its first
// parameter.

#include <cstdint>

namespace wl {

inline constexpr std::uint32_t kMouseHookMessage = 0x1400;
inline constexpr std::int64_t kMouseMove = 0x0200;
inline constexpr std::int64_t kLeftButtonDown = 0x0201;
inline constexpr std::int64_t kLeftButtonUp = 0x0202;
inline constexpr std::int64_t kLeftButtonDoubleClick = 0x0203;
inline constexpr std::int64_t kRightButtonDown = 0x0204;
inline constexpr std::int64_t kRightButtonUp = 0x0205;
inline constexpr std::int64_t kMiddleButtonDown = 0x0207;
inline constexpr std::int64_t kMiddleButtonUp = 0x0208;
inline constexpr std::int64_t kMouseWheel = 0x020A;

}  // namespace wl
