#include "tools/wlreplay/simulated_capture.h"

#include "base/virtual_keys.h"

namespace wl {
namespace {

bool isletter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

SimulatedCapture::SimulatedCapture() : capture_(nocapture_, layout_) {
  capture_.OnKey = [this](const TKeyStates& states, const TKeyNames& names) {
    last_ = {states, names};
  };
}

bool SimulatedCapture::shiftheld() const {
  return held(vk::kLeftShift) || held(vk::kRightShift);
}

KeyEvent SimulatedCapture::event(const KeyDef& key, bool down, std::uint32_t time) {
  const bool ctrl = held(vk::kLeftCtrl) || held(vk::kRightCtrl);
  const bool alt = held(vk::kLeftAlt) || held(vk::kRightAlt);
  // With Ctrl (and no Alt) a letter types its control code and other keys
  // type nothing, as a keyboard layout translates them.
  char16_t character = key.character;
  if (ctrl && !alt && character != 0) {
    character = isletter(character) ? static_cast<char16_t>(character & 0x1F) : 0;
  }
  layout_.next = {};
  layout_.next.character = character;
  layout_.next.basecharacter = key.name.size() == 1 ? key.name[0] : char16_t{0};

  TKbDllHookStruct record;
  record.vkCode = key.vk;
  record.flags = (key.extended ? kKeyFlagExtended : 0) | (down ? 0 : kKeyFlagUp);
  record.time = time;
  last_ = {};
  capture_.keyrecord(record, down);
  return last_;
}

KeyEvent SimulatedCapture::press(const KeyDef& key, std::uint32_t time) {
  held_.set(key.vk);
  return event(key, true, time);
}

KeyEvent SimulatedCapture::release(const KeyDef& key, std::uint32_t time) {
  held_.reset(key.vk);
  return event(key, false, time);
}

}  // namespace wl
