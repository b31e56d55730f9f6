#include "platform/x11/x11_prefetched_selections.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>

namespace wl {

PrefetchedSelections::PrefetchedSelections(Display* display, Window window, Atom clipboard)
    : clipboard_(clipboard) {
  int eventbase = 0;
  int errorbase = 0;
  if (!XFixesQueryExtension(display, &eventbase, &errorbase)) return;
  constexpr unsigned long kChanges = XFixesSetSelectionOwnerNotifyMask |
                                     XFixesSelectionWindowDestroyNotifyMask |
                                     XFixesSelectionClientCloseNotifyMask;
  XFixesSelectSelectionInput(display, window, clipboard, kChanges);
  XFixesSelectSelectionInput(display, window, XA_PRIMARY, kChanges);
  eventbase_ = eventbase;
}

void PrefetchedSelections::keep(SavedSelections copy, bool primary, Clock::time_point now) {
  if (!available()) return;
  copy_ = std::move(copy);
  coversprimary_ = primary;
  kept_ = now;
}

std::optional<SavedSelections> PrefetchedSelections::take(bool primary) {
  if (!covers(primary)) return std::nullopt;
  std::optional<SavedSelections> copy = std::move(copy_);
  copy_.reset();
  if (!primary) copy->primary.reset();
  return copy;
}

bool PrefetchedSelections::handle(const XEvent& event) {
  if (!available() || event.type != eventbase_ + XFixesSelectionNotify) return false;
  const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
  if (notice.selection == clipboard_) {
    clipboardnoticed_ = std::max(notice.timestamp, notice.selection_timestamp);
  }
  if (notice.selection == clipboard_ || (notice.selection == XA_PRIMARY && coversprimary_)) {
    copy_.reset();
  }
  return true;
}

PrefetchedSelections::Clock::time_point PrefetchedSelections::expiry() const {
  return copy_ ? kept_ + kLife : Clock::time_point::max();
}

void PrefetchedSelections::expire(Clock::time_point now) {
  if (now >= expiry()) copy_.reset();
}

}  // namespace wl
