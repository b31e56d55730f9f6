#include "hooks/key_repeat.h"

namespace wl {

void KeyRepeat::setsettings(const RepeatSettings& settings) {
  settings_ = settings;
  if (settings_.interval == 0) settings_.interval = 1;
  // Switching repetition off stops a key that repeats now, as in the server.
  if (!settings_.enabled || (keycode_ < 256 && !settings_.repeatingkeys.test(keycode_))) {
    keycode_ = 0;
  }
}

void KeyRepeat::press(std::uint32_t keycode, std::uint32_t time) {
  if (!settings_.enabled || keycode == 0 || keycode >= 256) return;
  if (!settings_.repeatingkeys.test(keycode)) return;
  keycode_ = keycode;
  due_ = time + settings_.delay;
}

void KeyRepeat::release(std::uint32_t keycode) {
  if (keycode == keycode_) keycode_ = 0;
}

std::optional<KeyRepeat::Due> KeyRepeat::next() const {
  if (keycode_ == 0) return std::nullopt;
  return Due{keycode_, due_};
}

std::optional<KeyRepeat::Due> KeyRepeat::takebefore(std::uint32_t time) {
  if (keycode_ == 0 || !servertimebefore(due_, time)) return std::nullopt;
  const Due due{keycode_, due_};
  due_ += settings_.interval;
  return due;
}

}  // namespace wl
