/*
 * Sorts button releases into single, double and right clicks; clickpending_ is set while Timer2
 * waits for a second release, and is cleared before perform_ runs.
 */
#include "menus/tray_click_rule.h"

namespace wl {

TrayClickRule::TrayClickRule(Timers& timers, Choices choices,
                             std::function<void(int action)> perform)
    : choices_(std::move(choices)),
      perform_(std::move(perform)),
      Timer2(timers.createtimer(kTrayClickInterval, [this] { Timer2Timer(); })) {}

void TrayClickRule::released(TrayButton button) {
  if (button == TrayButton::Right) {
    perform_(choices_.rightclick());
    return;
  }
  if (clickpending_) {
    Timer2->stop();
    clickpending_ = false;
    perform_(choices_.doubleclick());
    return;
  }
  Timer2->start();
  clickpending_ = true;
}

void TrayClickRule::Timer2Timer() {
  // A timer call after the wait has ended does nothing.
  if (!clickpending_) return;
  clickpending_ = false;
  perform_(choices_.singleclick());
}

}  // namespace wl
