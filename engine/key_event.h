#pragma once
// One key event as the key capture delivers it to the engine, for every press
// and every release. Key codes are virtual-key numbers (base/virtual_keys.h).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/hook_record.h"  // TKbDllHookStruct, the record of one keyboard event

namespace wl {

struct TKeyStates {
  bool KeyDown = false;    // a press (also an auto-repeated one); false for a release
  bool ShiftDown = false;  // not read by the engine
  bool AltDown = false;    // Alt held when the event is handled
  bool CtrlDown = false;   // Ctrl held when the event is handled
  bool ExtendedKey = false;
  bool MenuKey = false;
  bool KeyRepeated = false;
  std::int32_t RepeatCount = 0;  // consecutive presses; 0 after any other event
  bool DeadKey = false;
  bool DoubleKey = false;
  bool InjectedKey = false;
  // The key selects the third shift level (AltGr, ISO_Level3_Shift): like
  // Shift it changes the characters that follow and does not end the word.
  bool LevelShiftKey = false;
  TKbDllHookStruct KeyInfo;
};

inline constexpr std::size_t kKeyNameCapacity = 101;  // code units, the ending NUL included

struct TKeyNames {
  // The character the key produces with the current modifier and Caps Lock
  // state (Ctrl+letter gives the control codes 1 to 26); 0 when none.
  char16_t KeyChar = 0;
  // The key's English name ("Backspace", "Shift", "Right Shift", "Ctrl",
  // "F5", "Right", "Enter", ...), NUL-terminated; empty when it has none.
  std::array<char16_t, kKeyNameCapacity> KeyExtName{};

  std::u16string_view name() const {
    std::size_t length = 0;
    while (length + 1 < KeyExtName.size() && KeyExtName[length] != 0) ++length;
    return {KeyExtName.data(), length};
  }
  // Stores `text`, cut to the capacity.
  void setname(std::u16string_view text) {
    const std::size_t length = std::min(text.size(), KeyExtName.size() - 1);
    std::copy_n(text.begin(), length, KeyExtName.begin());
    KeyExtName[length] = 0;
  }
};

}  // namespace wl
