#pragma once
// The user's selections read ahead of a paste that may come (a trigger has
// been typed), so that the paste need not wait for their owners. The copy is
// good until an owner changes, which XFIXES tells, and for kLife at most;
// without XFIXES nothing is kept.

#include <chrono>
#include <optional>

#include "platform/clipboard_contents.h"

struct _XDisplay;
union _XEvent;

namespace wl {

class PrefetchedSelections {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kLife = std::chrono::seconds(3);

  // Watches the owners of `clipboard` and PRIMARY, with notices to `window`.
  PrefetchedSelections(_XDisplay* display, unsigned long window, unsigned long clipboard);

  // Whether a copy can be kept at all.
  bool available() const { return eventbase_ >= 0; }
  // Whether the copy holds what a save of the selections needs (`primary`:
  // PRIMARY too).
  bool covers(bool primary) const { return copy_ && (coversprimary_ || !primary); }
  void keep(SavedSelections copy, bool primary, Clock::time_point now);
  // The copy for a save, given up with it. Every notice the server sent
  // before must have been handled.
  std::optional<SavedSelections> take(bool primary);
  // Handles an owner change's notice; false for other events.
  bool handle(const _XEvent& event);
  // A server time at which the clipboard was as last noticed here (none
  // came yet: nothing). Taking it at that time fails when it has changed
  // since, noticed here or not.
  std::optional<unsigned long> clipboardnoticed() const { return clipboardnoticed_; }
  // When the copy must go at the latest; max() for none.
  Clock::time_point expiry() const;
  void expire(Clock::time_point now);

 private:
  int eventbase_ = -1;
  unsigned long clipboard_;
  std::optional<SavedSelections> copy_;
  bool coversprimary_ = false;
  Clock::time_point kept_;
  std::optional<unsigned long> clipboardnoticed_;
};

}  // namespace wl
