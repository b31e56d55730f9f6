#pragma once
// Key events as the key capture reports a keyboard's presses and releases:
// each key becomes the record wlk.dat would hand over, and the key-capture
// component itself turns it into the event (held modifiers, repeat counts,
// names). This class plays the keyboard and its layout: which keys are held,
// and what a key types (with Ctrl, a letter's control code).

#include <bitset>
#include <cstdint>

#include "engine/cpkeyhook.h"
#include "engine/key_event.h"
#include "tools/wlreplay/us_keyboard.h"

namespace wl {

struct KeyEvent {
  TKeyStates states;
  TKeyNames names;
};

class SimulatedCapture {
 public:
  SimulatedCapture();
  SimulatedCapture(const SimulatedCapture&) = delete;
  SimulatedCapture& operator=(const SimulatedCapture&) = delete;

  KeyEvent press(const KeyDef& key, std::uint32_t time);
  KeyEvent release(const KeyDef& key, std::uint32_t time);
  bool held(std::uint8_t vk) const { return held_.test(vk); }
  bool shiftheld() const;

 private:
  // The layout's answer for the key being handled.
  class Layout : public KeyTranslator {
   public:
    Result translate(const KeyToTranslate&) override { return next; }
    Result next;
  };

  // No capture is ever started: the records come from this class.
  class NoCapture : public KeyCapture {
   public:
    bool load(const CaptureReport&) override { return false; }
    void release() override {}
    bool loaded() const override { return false; }
    bool start(MessageHandle, std::uint32_t, bool, bool) override { return false; }
    bool stop() override { return false; }
    const TKbDllHookStruct* next() override { return nullptr; }
  };

  KeyEvent event(const KeyDef& key, bool down, std::uint32_t time);

  std::bitset<256> held_;
  Layout layout_;
  NoCapture nocapture_;
  TCPKeyHook capture_;
  KeyEvent last_;
};

}  // namespace wl
