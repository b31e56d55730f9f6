#pragma once
// Synthetic keyboard input into whatever window has the keyboard focus.
//
// Keystrokes sent here are marked as synthetic: the key capture does not
// report them back to the program (they never reach the word buffer).
// Every call returns once the keystroke is queued; nothing is checked.

#include <cstddef>
#include <cstdint>
#include <future>
#include <string_view>
#include <vector>

#include "base/virtual_keys.h"

namespace wl {

class KeyboardOutput {
 public:
  virtual ~KeyboardOutput() = default;

  // One press (down) or release of the key with virtual-key number `vk`
  // (base/virtual_keys.h), with its scan code. The generic modifier codes
  // 16 Shift and 17 Ctrl stand for the left-hand keys.
  virtual void sendkey(std::uint8_t vk, bool down) = 0;

  // A press and the release of `vk`, sent together: nothing may come
  // between them that leaves the key down long enough for the server to
  // repeat it.
  virtual void tapkey(std::uint8_t vk) {
    sendkey(vk, true);
    sendkey(vk, false);
  }

  // Erases `count` characters before the cursor: Backspaces, unless the
  // desktop can take them away at once.
  virtual void erasecharacters(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) tapkey(vk::kBackspace);
  }

  // Types one character as a press and release of the key that produces it in
  // the current keyboard layout, with Shift held around it when the layout
  // needs Shift for it (capitals stay capitals). Does not wait for the target
  // to process it.
  virtual void typecharacter(char32_t character) = 0;

  // The focused text field takes text from the desktop's input method: an
  // expansion's text goes in through committext, without the clipboard.
  virtual bool cancommittext() { return false; }
  // Erases `erase` characters before the focused field's cursor with
  // Backspaces and inserts `text` (lines broken by "\n") there through the
  // input method, together, after every key asked for before. Only where
  // cancommittext holds.
  virtual void committext(std::size_t /*erase*/, std::string_view /*text*/) {}

  // Lets go of the modifiers (Shift, Ctrl, Alt, AltGr) that the user holds
  // down at this moment, so that the keystrokes that follow arrive unmodified:
  // a held Shift would turn Ctrl+V into Ctrl+Shift+V, a held Ctrl would turn
  // Backspace into Ctrl+Backspace. No effect when none is held.
  virtual void releaseheldmodifiers() = 0;

  // Holds back what the user types from now on, and what was typed since
  // the action key being handled, until releasetyping: an expansion's own
  // keys reach the window first, the user's follow in the order typed, none
  // lost. Nothing the user types waits for long, whatever the caller does.
  virtual void holdtyping() = 0;
  // Ends the hold; never throws.
  virtual void releasetyping() noexcept = 0;

  // The action keys (virtual-key numbers) while key capture runs, empty
  // when it stops: the keyboard holds the typing behind them. Returns once
  // the desktop follows them.
  virtual void setactionkeys(std::vector<std::uint8_t> /*vks*/) {}
  // The engine is done with a key press that key capture reported: its key
  // code and server time as the capture record gives them.
  virtual void actionkeyhandled(std::uint32_t /*keycode*/, std::uint32_t /*time*/) {}
  // Waits until everything asked so far has been carried out (a frozen key
  // let go): before one of the program's menus takes the keyboard.
  virtual void flush() {}
  // The calls between beginbatch and endbatch reach the desktop together, in
  // their order, as one piece of work (KeyBatch): one gap in a hold for all
  // of them, instead of one for each burst of calls.
  virtual void beginbatch() {}
  virtual void endbatch() noexcept {}
  // In a batch: the calls after this one go out once `ready` holds true,
  // and not at all when it holds false (or an error). Here the caller waits
  // for `ready` and is told whether to make those calls; a keyboard with a
  // thread of its own waits there instead, answers true and drops them
  // itself.
  virtual bool waitfor(const std::shared_future<bool>& ready) { return passes(ready); }

 protected:
  // What `ready` holds; false for an error.
  static bool passes(const std::shared_future<bool>& ready) {
    try {
      return ready.get();
    } catch (...) {
      return false;
    }
  }
};

// Calls `begin` on the keyboard when made and `end` when gone.
template <void (KeyboardOutput::*begin)(), void (KeyboardOutput::*end)() noexcept>
class KeyboardScope {
 public:
  explicit KeyboardScope(KeyboardOutput& keyboard) : keyboard_(keyboard) { (keyboard_.*begin)(); }
  ~KeyboardScope() { (keyboard_.*end)(); }
  KeyboardScope(const KeyboardScope&) = delete;
  KeyboardScope& operator=(const KeyboardScope&) = delete;

 private:
  KeyboardOutput& keyboard_;
};

// Holds the user's typing for the life of the object.
using TypingHold = KeyboardScope<&KeyboardOutput::holdtyping, &KeyboardOutput::releasetyping>;
// Sends the keys asked for in its life as one batch.
using KeyBatch = KeyboardScope<&KeyboardOutput::beginbatch, &KeyboardOutput::endbatch>;

}  // namespace wl
