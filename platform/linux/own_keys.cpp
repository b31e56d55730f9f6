#include "platform/linux/own_keys.h"

#include <algorithm>

namespace wl {

void OwnKeys::note(std::uint32_t keycode, bool down, std::uint32_t notbefore,
                   Clock::time_point now) {
  std::lock_guard lock(mutex_);
  forgetold(now);
  keys_.push_back({keycode, down, notbefore, now});
}

// The first key of the list that matches: the user's own keys may come in
// between, and a key the server dropped must not hold the others back.
bool OwnKeys::take(std::uint32_t keycode, bool down, std::uint32_t time, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  forgetold(now);
  const auto found = std::find_if(keys_.begin(), keys_.end(), [&](const Key& key) {
    // Server times wrap around.
    const bool notolder = static_cast<std::int32_t>(time - key.notbefore) >= 0;
    return key.keycode == keycode && key.down == down && notolder;
  });
  if (found == keys_.end()) return false;
  keys_.erase(found);
  return true;
}

std::size_t OwnKeys::pending() const {
  std::lock_guard lock(mutex_);
  return keys_.size();
}

void OwnKeys::forgetold(Clock::time_point now) {
  while (!keys_.empty() && now - keys_.front().noted > kForgetAfter) keys_.pop_front();
}

OwnKeys& ownkeys() {
  static OwnKeys keys;
  return keys;
}

}  // namespace wl
