#include "platform/wayland/text_field_tracker.h"

namespace wl {

void TextFieldTracker::surroundingtext(std::string text, std::uint32_t cursor,
                                       std::uint32_t anchor) {
  pending_ = Surrounding{std::move(text), cursor, anchor};
}

bool TextFieldTracker::done(Clock::time_point now, Clock::time_point lastsent) {
  bool ends = false;
  if (deactivated_ && active_) {  // the field let go of the focus
    left_ = true;
    beforeleave_ = told_;
    active_ = false;
  }
  if (activated_ && !active_) {
    // A field has the focus again: the same one only where it tells the
    // same text and caret it told before it let go (GTK lets go and takes
    // the focus again after a change of its own).
    ends = !(left_ && beforeleave_ && pending_ && *beforeleave_ == *pending_);
    active_ = true;
    left_ = false;
  } else if (pending_ && told_ && *pending_ != *told_) {
    ends = othercause_ && lastsent <= lastdone_;
  }
  // A field that does not tell its text this time is not known to keep it.
  told_ = pending_;
  activated_ = false;
  deactivated_ = false;
  othercause_ = false;
  pending_.reset();
  lastdone_ = now;
  return ends;
}

std::optional<std::uint32_t> TextFieldTracker::bytesbeforecaret(std::size_t characters) const {
  if (!told_ || told_->cursor > told_->text.size()) return std::nullopt;
  const std::string& text = told_->text;
  std::size_t at = told_->cursor;
  for (std::size_t i = 0; i < characters; ++i) {
    if (at == 0) return std::nullopt;
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) --at;
  }
  return static_cast<std::uint32_t>(told_->cursor - at);
}

}  // namespace wl
