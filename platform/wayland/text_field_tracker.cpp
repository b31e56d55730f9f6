#include "platform/wayland/text_field_tracker.h"

namespace wl {

void TextFieldTracker::surroundingtext(std::string text, std::uint32_t cursor,
                                       std::uint32_t anchor) {
  pending_ = Surrounding{std::move(text), cursor, anchor};
}

bool TextFieldTracker::done(Clock::time_point now, Clock::time_point lastsent) {
  bool ends = focuschanged_;
  if (!ends && pending_ && told_ && *pending_ != *told_) {
    ends = othercause_ && lastsent <= lastdone_;
  }
  // A field that does not tell its text this time is not known to keep it.
  told_ = pending_;
  focuschanged_ = false;
  othercause_ = false;
  pending_.reset();
  lastdone_ = now;
  return ends;
}

}  // namespace wl
