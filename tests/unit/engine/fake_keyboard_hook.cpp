// A stand-in for wlk.dat whose key events the test makes: FakeHook_Key
// queues a record and posts the message as the real library does. Built a
// second time without KeyboardHook_UpdateHook, to be refused.

#include <deque>

#include "base/message_target.h"
#include "hooks/keyboard_hook.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::int32_t target = -1;
std::uint32_t message = 0;
bool running = false;
bool refusestart = false;
std::deque<TKbDllHookStruct> records;
TKbDllHookStruct current{};
}  // namespace

EXPORT bool KeyboardHook_StartLL(std::int32_t t, std::uint32_t m, bool, bool) {
  if (refusestart) return false;
  target = t;
  message = m;
  running = true;
  records.clear();  // as wlk.dat: a new session starts without records
  return true;
}
EXPORT bool KeyboardHook_StopLL() {
  const bool was = running;
  running = false;
  return was;
}
EXPORT bool KeyboardHook_UpdateHookLL(std::int32_t, std::uint32_t, bool, bool) {
  return running;
}
EXPORT const TKbDllHookStruct* KeyboardHook_GetDataLL() {
  current = {};  // as wlk.dat: an empty record when none waits
  if (!records.empty()) {
    current = records.front();
    records.pop_front();
  }
  return &current;
}
EXPORT bool KeyboardHook_Start(std::int32_t t, std::uint32_t m, bool b) {
  return KeyboardHook_StartLL(t, m, b, false);
}
EXPORT bool KeyboardHook_Stop() {
  return KeyboardHook_StopLL();
}
#ifndef LEAVE_OUT_AN_EXPORT
EXPORT bool KeyboardHook_UpdateHook(std::int32_t, std::uint32_t, bool) {
  return running;
}
#endif

// Test controls.
EXPORT void FakeHook_Key(std::uint32_t vk, std::uint32_t flags, bool down) {
  records.push_back({vk, vk, flags | (down ? 0 : wl::kKeyFlagUp), 0, 0});
  wl::postmessage(target, {message, down ? wl::kKeyDownMessage : wl::kKeyUpMessage, 0});
}
EXPORT void FakeHook_RefuseStart(bool refuse) {
  refusestart = refuse;
}
