#include "tools/wlreplay/simulated_capture.h"

#include "platform/virtual_keys.h"

namespace wl {
namespace {

constexpr std::uint32_t kExtendedFlag = 1;

bool isletter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

bool SimulatedCapture::shiftheld() const {
  return held(vk::kLeftShift) || held(vk::kRightShift);
}

KeyEvent SimulatedCapture::event(const KeyDef& key, bool down, std::uint32_t time) const {
  KeyEvent result;
  TKeyStates& states = result.states;
  states.KeyDown = down;
  states.KeyRepeated = down;
  states.RepeatCount = repeatcount_;
  states.ShiftDown = shiftheld();
  states.CtrlDown = held(vk::kLeftCtrl) || held(vk::kRightCtrl);
  states.AltDown = held(vk::kLeftAlt) || held(vk::kRightAlt);
  states.ExtendedKey = key.extended;
  states.KeyInfo.vkCode = key.vk;
  states.KeyInfo.flags = key.extended ? kExtendedFlag : 0;
  states.KeyInfo.time = time;
  // With Ctrl (and no Alt) a letter types its control code and other keys
  // type nothing, as a keyboard layout translates them.
  char16_t character = key.character;
  if (states.CtrlDown && !states.AltDown && character != 0) {
    character = isletter(character) ? static_cast<char16_t>(character & 0x1F) : 0;
  }
  result.names.KeyChar = character;
  result.names.setname(key.name);
  return result;
}

KeyEvent SimulatedCapture::press(const KeyDef& key, std::uint32_t time) {
  held_.set(key.vk);
  ++repeatcount_;
  return event(key, true, time);
}

KeyEvent SimulatedCapture::release(const KeyDef& key, std::uint32_t time) {
  held_.reset(key.vk);
  repeatcount_ = 0;
  return event(key, false, time);
}

}  // namespace wl
