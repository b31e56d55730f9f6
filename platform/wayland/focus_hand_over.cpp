#include "platform/wayland/focus_hand_over.h"

namespace wl {

// A field that takes text has the focus already: nothing to wait for. The
// window list alone cannot tell, as the compositor may not list the
// program's own menu as the window with the focus.
bool FocusHandOver::setforegroundwindow(WindowHandle window) {
  const bool moves = window != kNoWindow && !session_.fieldtakestext();
  if (moves) session_.focusmoving();
  const bool asked = windows_->setforegroundwindow(window);
  if (moves && !asked) session_.focusstays();
  return asked;
}

}  // namespace wl
