// The key path: from one key event to the word buffer, and to matching when
// an action key finishes a word.

#include "base/utf.h"
#include "base/virtual_keys.h"
#include "engine/engine.h"
#include "engine/key_text.h"

namespace wl {
namespace {

// Below this, a character takes the key-name path: Backspace, Tab, Enter and
// the Ctrl+letter codes 1 to 13. Escape (27) stays a character.
constexpr char16_t kFirstCharacterCode = 14;
// The name of a key that has neither a character nor a name.
constexpr std::u16string_view kUnnamedKey = u"bilo sta";
constexpr std::int64_t kRepeatGuardMs = 100;

bool isasciiletter(std::string_view keyname) {
  if (keyname.size() != 1) return false;
  const char c = keyname[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Empties the buffer when the step ends, also by an exception.
class EmptyOnExit {
 public:
  explicit EmptyOnExit(WordBuffer& buffer) : buffer_(buffer) {}
  ~EmptyOnExit() { buffer_.clear(); }
  EmptyOnExit(const EmptyOnExit&) = delete;
  EmptyOnExit& operator=(const EmptyOnExit&) = delete;

 private:
  WordBuffer& buffer_;
};

}  // namespace

void Engine::CPKeyHook1Key(const TKeyStates& AKeyStates, const TKeyNames& AKeyNames) {
  if (keyobserver_) keyobserver_(AKeyStates, AKeyNames);
  if (!AKeyStates.KeyDown || AKeyStates.LevelShiftKey) return;
  std::u16string_view name = AKeyNames.name();
  char16_t character = AKeyNames.KeyChar;
  if (character == 0 && name.empty()) name = kUnnamedKey;
  if (character < kFirstCharacterCode) character = 0;
  const auto vkcode = static_cast<std::uint8_t>(AKeyStates.KeyInfo.vkCode & 0xFF);
  KeyText keyname;
  if (character != 0) {
    if (AKeyStates.ExtendedKey || AKeyStates.AltDown || AKeyStates.CtrlDown) return;
    keyname.appendunit(character);
    ProcessKeyEvent(keyname.view(), false, vkcode);
    return;
  }
  if (name.empty()) return;
  keyname.append(name);
  ProcessKeyEvent(keyname.view(), true, vkcode);
}

void Engine::ProcessKeyEvent(std::string_view AKeyName, bool isVirtual, std::uint8_t vk_code) {
  if (AKeyName.empty()) return;  // every real key has a character or a name
  if (menumode_) {
    processmenukey(AKeyName);
  } else {
    processnormalkey(AKeyName, isVirtual, vk_code);
  }
}

void Engine::processmenukey(std::string_view keyname) {
  // Digits, arrows, Enter and Escape reach the open menu by themselves.
  if (!isasciiletter(keyname)) return;
  desktop_.windows.setforegroundwindow(targetwindow_);
  const std::int64_t now = desktop_.clock.tickcount();
  if (lastforward_ != -1 && now - lastforward_ < kRepeatGuardMs) {
    // Letters in quick succession: the user is typing on, not choosing.
    desktop_.windows.setforegroundwindow(desktop_.ownwindows.popupmenuowner());
    desktop_.windows.setforegroundwindow(targetwindow_);
    menumode_ = false;
    return;
  }
  desktop_.keyboard.typecharacter(static_cast<char32_t>(keyname[0]));
  lastforward_ = now;
}

void Engine::processnormalkey(std::string_view keyname, bool isvirtual, std::uint8_t vkcode) {
  const WindowHandle foreground = desktop_.windows.foregroundwindow();
  if (targetwindow_ != kNoWindow && foreground != targetwindow_) wordbuffer_.clear();
  if (contains(separators(), static_cast<unsigned char>(keyname.front()))) {
    wordbuffer_.clear();
    return;
  }
  targetwindow_ = foreground;
  const bool actionkey = vktriggers_.test(vkcode);
  if (utf8length(keyname) >= 2 && vkcode != vk::kShift && !actionkey) {
    wordbuffer_.clear();  // a named key that is not an action key ends the word
    return;
  }
  if (isvirtual && !actionkey) return;  // Ctrl+letter and Ctrl+digit names
  lastkey_.assign(keyname);
  if (vkcode == vk::kBackspace) {
    wordbuffer_.removelastcharacter();
    return;
  }
  if (actionkey) {
    EmptyOnExit emptied(wordbuffer_);
    if (!wordbuffer_.empty()) checkandreplace(wordbuffer_.text());
    return;
  }
  if (basekeys().test(vkcode)) {
    wordbuffer_.clear();
    return;
  }
  wordbuffer_.append(keyname);
  readclipboardahead();
}

}  // namespace wl
