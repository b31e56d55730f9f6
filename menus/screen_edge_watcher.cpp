/*
 * Turns pointer movement into a delayed menu opening. Each move along row 0 restarts Timer7 and
 * stores the spot in edgepoint_; when the timer fires, the menu opens only if none is open, the
 * pointer is still on that spot and the zone option accepts it.
 */
#include "menus/screen_edge_watcher.h"

namespace wl {

// With width 1920, position 0 accepts x from 101 to 1819, and position 2 only 1919.
bool screenedgeopens(int position, int x, int width) {
  switch (position) {
    case 0:
      return x > 100 && x < width - 100;
    case 1:
      return x == 0;
    case 2:
      return x == width - 1;
    case 3:
      return x == 0 || x == width - 1;
    default:
      return false;
  }
}

ScreenEdgeWatcher::ScreenEdgeWatcher(Timers& timers, const Options& options, Desktop desktop)
    : options_(options), desktop_(std::move(desktop)), timers_(timers) {}

void ScreenEdgeWatcher::mousemessage() {
  const ScreenPoint pos = desktop_.pointer();
  if (pos == lastcursor_) return;
  desktop_.pointermoved();
  lastcursor_ = pos;
  // Leaving the row keeps the timer running; Timer7Timer then finds the pointer elsewhere.
  if (pos.top != 0) return;
  if (!options_.boolean(Option::ScreenEdgeFavorites)) return;
  // The interval follows the option: a new timer when it changed.
  const int interval = screenedgedelay(options_.itemindex(Option::ScreenEdgeDelay));
  if (!Timer7 || interval != interval_) {
    Timer7 = timers_.createtimer(interval, [this] { Timer7Timer(); });
    interval_ = interval;
  }
  Timer7->stop();
  Timer7->start();
  edgepoint_ = {pos.left, 0};
}

void ScreenEdgeWatcher::Timer7Timer() {
  if (desktop_.menumode()) return;
  if (!(desktop_.pointer() == edgepoint_)) return;
  if (!screenedgeopens(options_.itemindex(Option::ScreenEdgeZone), edgepoint_.left,
                       desktop_.screenwidth()))
    return;
  desktop_.showmenu(edgepoint_);
}

}  // namespace wl
