#pragma once
// Virtual-key numbers: the key codes the engine, the key capture and the
// synthetic input speak, whatever the desktop's own key codes are.

#include <cstdint>

namespace wl::vk {

inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kNumpadCenter = 12;  // keypad 5 without Num Lock
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kShift = 16;  // generic codes: synthetic input only
inline constexpr std::uint8_t kCtrl = 17;
inline constexpr std::uint8_t kAlt = 18;
inline constexpr std::uint8_t kPause = 19;
inline constexpr std::uint8_t kCapsLock = 20;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kSpace = 32;
inline constexpr std::uint8_t kPageUp = 33;
inline constexpr std::uint8_t kPageDown = 34;
inline constexpr std::uint8_t kEnd = 35;
inline constexpr std::uint8_t kHome = 36;
inline constexpr std::uint8_t kLeft = 37;
inline constexpr std::uint8_t kUp = 38;
inline constexpr std::uint8_t kRight = 39;
inline constexpr std::uint8_t kDown = 40;
inline constexpr std::uint8_t kPrintScreen = 44;
inline constexpr std::uint8_t kInsert = 45;
inline constexpr std::uint8_t kDelete = 46;
inline constexpr std::uint8_t kDigit0 = 48;   // '0' to '9': 48 to 57
inline constexpr std::uint8_t kLetterA = 65;  // 'A' to 'Z': 65 to 90
inline constexpr std::uint8_t kLetterV = 86;
inline constexpr std::uint8_t kLeftWindows = 91;
inline constexpr std::uint8_t kRightWindows = 92;
inline constexpr std::uint8_t kApplication = 93;
// The keypad with Num Lock on.
inline constexpr std::uint8_t kNumpad0 = 96;  // Num 0 to Num 9: 96 to 105
inline constexpr std::uint8_t kNumpadMultiply = 106;
inline constexpr std::uint8_t kNumpadAdd = 107;
inline constexpr std::uint8_t kNumpadSeparator = 108;
inline constexpr std::uint8_t kNumpadSubtract = 109;
inline constexpr std::uint8_t kNumpadDecimal = 110;
inline constexpr std::uint8_t kNumpadDivide = 111;
inline constexpr std::uint8_t kF1 = 112;  // F1 to F24: 112 to 135
inline constexpr std::uint8_t kF6 = 117;
inline constexpr std::uint8_t kF7 = 118;
inline constexpr std::uint8_t kF12 = 123;
inline constexpr std::uint8_t kF24 = 135;
inline constexpr std::uint8_t kNumLock = 144;
inline constexpr std::uint8_t kScrollLock = 145;
// Key capture reports the left and right modifiers apart.
inline constexpr std::uint8_t kLeftShift = 160;
inline constexpr std::uint8_t kRightShift = 161;
inline constexpr std::uint8_t kLeftCtrl = 162;
inline constexpr std::uint8_t kRightCtrl = 163;
inline constexpr std::uint8_t kLeftAlt = 164;
inline constexpr std::uint8_t kRightAlt = 165;
// Punctuation keys of a US keyboard.
inline constexpr std::uint8_t kSemicolon = 186;
inline constexpr std::uint8_t kEquals = 187;
inline constexpr std::uint8_t kComma = 188;
inline constexpr std::uint8_t kMinus = 189;
inline constexpr std::uint8_t kPeriod = 190;
inline constexpr std::uint8_t kSlash = 191;
inline constexpr std::uint8_t kBacktick = 192;
inline constexpr std::uint8_t kOpenBracket = 219;
inline constexpr std::uint8_t kBackslash = 220;
inline constexpr std::uint8_t kCloseBracket = 221;
inline constexpr std::uint8_t kQuote = 222;
inline constexpr std::uint8_t kAngleBrackets = 226;  // between left Shift and Z (ISO keyboards)

// The function key F`number` (1 to 24) and the keypad digit `digit` (0 to 9).
constexpr std::uint8_t functionkey(unsigned number) {
  return static_cast<std::uint8_t>(kF1 + number - 1);
}
constexpr std::uint8_t numpaddigit(unsigned digit) {
  return static_cast<std::uint8_t>(kNumpad0 + digit);
}

}  // namespace wl::vk
