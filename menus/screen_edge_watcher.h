#pragma once
// The screen-edge watcher: when the pointer rests on the top row of the
// primary screen (or in a top corner, as the options say) for the chosen
// delay, the screen-edge Favorites menu pops up there.

#include <functional>
#include <memory>

#include "menus/popup_menus.h"
#include "platform/timers.h"
#include "settings/options.h"

namespace wl {

// Whether the menu opens at x on a screen `width` pixels wide.
bool screenedgeopens(int position, int x, int width);

class ScreenEdgeWatcher {
 public:
  struct Desktop {
    std::function<ScreenPoint()> pointer;
    std::function<int()> screenwidth;  // of the primary screen
    std::function<bool()> menumode;
    std::function<void(ScreenPoint)> showmenu;
    std::function<void()> pointermoved;  // keeps an open menu open
  };
  ScreenEdgeWatcher(Timers& timers, const Options& options, Desktop desktop);

  // Steps 3 to 8 of a mouse-hook message: the pointer is where it is now.
  void mousemessage();
  ScreenPoint edgepoint() const { return edgepoint_; }
  bool armed() const { return Timer7 && Timer7->running(); }

 private:
  void Timer7Timer();

  const Options& options_;
  Desktop desktop_;
  Timers& timers_;
  std::unique_ptr<OneShotTimer> Timer7;
  int interval_ = 0;
  ScreenPoint lastcursor_;
  ScreenPoint edgepoint_;
};

}  // namespace wl
