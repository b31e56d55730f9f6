#pragma once
// Synthetic keyboard input into whatever window has the keyboard focus.
//
// Keystrokes sent here are marked as synthetic: the key capture does not
// report them back to the program (they never reach the word buffer).
// Every call returns once the keystroke is queued; nothing is checked.

#include <cstdint>

namespace wl {

class KeyboardOutput {
 public:
  virtual ~KeyboardOutput() = default;

  // One press (down) or release of the key with virtual-key number `vk`
  // (platform/virtual_keys.h), with its scan code. The generic modifier codes
  // 16 Shift and 17 Ctrl stand for the left-hand keys.
  virtual void sendkey(std::uint8_t vk, bool down) = 0;

  // Types one character as a press and release of the key that produces it in
  // the current keyboard layout, with Shift held around it when the layout
  // needs Shift for it (capitals stay capitals). Does not wait for the target
  // to process it.
  virtual void typecharacter(char32_t character) = 0;

  // Lets go of the modifiers (Shift, Ctrl, Alt, AltGr) that the user holds
  // down at this moment, so that the keystrokes that follow arrive unmodified:
  // a held Shift would turn Ctrl+V into Ctrl+Shift+V, a held Ctrl would turn
  // Backspace into Ctrl+Backspace. No effect when none is held.
  virtual void releaseheldmodifiers() = 0;
};

}  // namespace wl
