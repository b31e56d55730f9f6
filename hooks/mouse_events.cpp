#include "hooks/mouse_events.h"

#include "hooks/mouse_hook.h"

namespace wl {

std::optional<std::int64_t> MouseMessages::button(int number, bool pressed, Clock::time_point now) {
  switch (number) {
    case 1:
      if (!pressed) return kLeftButtonUp;
      if (lastleftpress_ && now - *lastleftpress_ <= doubleclicktime_) {
        lastleftpress_.reset();  // a third press starts a new pair
        return kLeftButtonDoubleClick;
      }
      lastleftpress_ = now;
      return kLeftButtonDown;
    case 2:
      return pressed ? kMiddleButtonDown : kMiddleButtonUp;
    case 3:
      return pressed ? kRightButtonDown : kRightButtonUp;
    case 4:
    case 5:
    case 6:
    case 7:
      if (pressed) return kMouseWheel;
      return std::nullopt;  // a wheel step is one press and release
    default:
      return std::nullopt;
  }
}

bool MouseMessages::move(Clock::time_point now) {
  if (!lastmove_ || now - *lastmove_ >= moveinterval_) {
    lastmove_ = now;
    heldback_ = false;
    return true;
  }
  heldback_ = true;
  return false;
}

bool MouseMessages::due(Clock::time_point now) {
  if (!heldback_ || now < deadline()) return false;
  lastmove_ = now;
  heldback_ = false;
  return true;
}

MouseMessages::Clock::time_point MouseMessages::deadline() const {
  if (!heldback_) return Clock::time_point::max();
  return *lastmove_ + moveinterval_;
}

}  // namespace wl
