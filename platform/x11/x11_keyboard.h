#pragma once
// Synthetic keys through XTest, sent from a thread of its own on a connection
// of its own, which also holds back the user's typing while an expansion runs
// (KeyHold). They come from the XTEST device, so the keyboard hook does not
// report them back. Every call returns at once; the thread carries the calls
// out in their order.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/input.h"
#include "platform/x11/x_worker.h"

union _XEvent;

namespace wl {

class KeyHold;

class X11Keyboard : public KeyboardOutput {
 public:
  X11Keyboard();  // its own connection to the display of $DISPLAY
  ~X11Keyboard() override;
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  void sendkey(std::uint8_t vk, bool down) override;
  void tapkey(std::uint8_t vk) override;
  void typecharacter(char32_t character) override;
  void releaseheldmodifiers() override;
  void holdtyping() override;
  void releasetyping() noexcept override;

  // The action keys (virtual-key numbers) while key capture runs; empty
  // when it stops. A press of one that does not autorepeat (Shift, Ctrl)
  // freezes the keyboard until actionkeyhandled tells that the engine has
  // seen it, so that the keys typed after it can be held. Returns once the
  // grabs are in force.
  void setactionkeys(std::vector<std::uint8_t> vks) override;
  // The engine is done with a key press of the keyboard hook: its X key code
  // and server time as the hook record gives them.
  void actionkeyhandled(std::uint32_t keycode, std::uint32_t time) override;
  // Waits until everything asked so far has been carried out.
  void flush() override;
  void beginbatch() override;
  void endbatch() noexcept override;
  bool waitfor(const std::shared_future<bool>& ready) override;

 private:
  void post(std::function<void()> job);
  XWorker::Handlers handlers();
  // On the keyboard thread.
  void fake(unsigned keycode, bool down, bool owned = true);
  void waitforrelease(unsigned keycode);
  void otherevent(_XEvent& event);
  void followactionkeys();
  // The key codes of the Shift, Control, Alt and AltGr modifiers, asked for
  // again after a change of the keymap.
  const std::vector<unsigned>& modifierkeycodes();

  XWorker worker_;  // before the hold, which uses its connection
  std::unique_ptr<KeyHold> hold_;
  int xkbevent_ = -1;
  std::vector<std::uint8_t> actionvks_;  // the thread's copy
  bool keymapchanged_ = false;
  std::vector<unsigned> modifierkeycodes_;
  bool modifiersknown_ = false;
  // The thread's: the rest of the batch's keys are dropped (waitfor).
  bool refusing_ = false;
  bool waitinbatch_ = false;  // the caller's: the batch's end lifts refusing_
  // The calls of the batch being made (on the caller's thread), handed to
  // the keyboard thread as one job at its end.
  JobBatch batch_;
  // The key codes of the held action keys, a bit each, for the GUI thread:
  // the keyboard thread wakes for those keys only.
  std::array<std::atomic<std::uint64_t>, 4> actionkeycodes_{};
};

}  // namespace wl
