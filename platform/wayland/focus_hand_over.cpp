#include "platform/wayland/focus_hand_over.h"

namespace wl {

// A window that has the focus already gets no new field: nothing to wait for.
bool FocusHandOver::setforegroundwindow(WindowHandle window) {
  const bool moves = window != kNoWindow && window != windows_->foregroundwindow();
  if (moves) session_.focusmoving();
  const bool asked = windows_->setforegroundwindow(window);
  if (moves && !asked) session_.focusstays();
  return asked;
}

}  // namespace wl
