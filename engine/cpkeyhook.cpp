#include "engine/cpkeyhook.h"

#include "base/virtual_keys.h"
#include "engine/key_names.h"

namespace wl {
namespace {

// Left and right keys of one modifier: held state by side.
void track(bool (&held)[2], std::uint32_t vk, std::uint32_t left, bool down) {
  if (vk == left || vk == left + 1) held[vk - left] = down;
}

}  // namespace

TCPKeyHook::TCPKeyHook(KeyCapture& capture, KeyTranslator& translator)
    : capture_(capture), translator_(translator) {}

TCPKeyHook::~TCPKeyHook() {
  if (loaded() && enabled_) capture_.stop();
  capture_.release();
}

bool TCPKeyHook::Start_KeyHook() {
  if (enabled_) return false;
  if (!capture_.load(report)) return false;
  // Messages still queued from an earlier session have no record in the new
  // one: the capture starts without records, so they go first.
  while (window_.take()) {
  }
  enabled_ = capture_.start(window_.handle(), UserHookMsg, DisableKeyboard, HookInjected);
  return enabled_;
}

bool TCPKeyHook::Stop_KeyHook() {
  const bool result = enabled_ ? capture_.stop() : false;
  enabled_ = false;
  capture_.release();
  return result;
}

void TCPKeyHook::WndProc() {
  window_.takeall([this](const Message& message) { handlemessage(message); });
}

int TCPKeyHook::handlemessage(const Message& message) {
  // Messages still queued from a hook that has been stopped have no record.
  if (message.number != UserHookMsg || !enabled_) return 0;
  try {
    keymessage(message);
  } catch (const std::exception& error) {
    showerror(error.what());
  } catch (...) {
    showerror("an exception that carries no message");
  }
  return 1;
}

// The box says no more than where the error was caught: the message goes
// to the exception log first, where the user can find it.
void TCPKeyHook::showerror(const std::string& message) {
  if (report) report(message);
  if (errorbox) errorbox(kKeyHookErrorText);
}

void TCPKeyHook::keymessage(const Message& message) {
  const bool down = message.wparam == kKeyDownMessage || message.wparam == kSysKeyDownMessage;
  const TKbDllHookStruct& record = *capture_.next();
  // This program's own keys, which the capture could not leave out.
  if ((record.flags & kKeyFlagOwnKey) != 0) return;
  keyrecord(record, down);
}

void TCPKeyHook::keyrecord(const TKbDllHookStruct& record, bool down) {
  track(altheld_, record.vkCode, vk::kLeftAlt, down);
  track(ctrlheld_, record.vkCode, vk::kLeftCtrl, down);
  repeatcount_ = down ? repeatcount_ + 1 : 0;

  const KeyTranslator::Result translated =
      translator_.translate({record.scanCode, record.dwExtraInfo, down});
  TKeyStates states;
  states.KeyDown = down;
  // A character typed through AltGr (the right-hand Alt key selecting the
  // third shift level) is text, not an Alt shortcut: "@" on a German keyboard.
  states.AltDown = altheld_[0] || (altheld_[1] && !translated.thirdlevel);
  states.CtrlDown = ctrlheld_[0] || ctrlheld_[1];
  states.ExtendedKey = (record.flags & kKeyFlagExtended) != 0;
  states.MenuKey = false;
  states.KeyRepeated = down;
  states.RepeatCount = repeatcount_;
  states.DeadKey = translated.deadkey;
  states.DoubleKey = translated.doublekey;
  states.InjectedKey = (record.flags & kKeyFlagInjected) != 0;
  states.LevelShiftKey = translated.thirdlevelkey;
  states.KeyInfo = {record.vkCode, record.scanCode, record.flags, record.time, record.dwExtraInfo};

  TKeyNames names;
  names.KeyChar = translated.character;
  names.setname(keyname(record.vkCode, states.ExtendedKey, translated.basecharacter));
  if (OnKey) OnKey(states, names);
}

}  // namespace wl
