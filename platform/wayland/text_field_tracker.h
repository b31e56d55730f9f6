#pragma once
// The focused text field as the compositor tells it to the input method
// (each state ends with a done), and whether a state ends the word the user
// is typing: a field takes the focus that is not the one that last let it go
// with the same text and caret, or the field's text
// or caret changed for a cause other than the input method while the
// program sent the field no key or text since the state before (what a
// click, or the program itself, does).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace wl {

class TextFieldTracker {
 public:
  using Clock = std::chrono::steady_clock;

  // The events of one state, as the compositor sends them.
  void activate() { activated_ = true; }
  void deactivate() {
    deactivated_ = true;
    activated_ = false;
  }
  void surroundingtext(std::string text, std::uint32_t cursor, std::uint32_t anchor);
  // The cause of the last change: 0 the input method, 1 anything else.
  void textchangecause(std::uint32_t cause) { othercause_ = cause != 0; }
  // Ends the state at `now`; true when it ends the user's word. `lastsent`:
  // when the program last sent the field a key or text.
  bool done(Clock::time_point now, Clock::time_point lastsent);

  // A field has the focus and takes text, as of the last state.
  bool active() const { return active_; }

  // How many bytes the last `characters` characters before the caret take,
  // as the field last told its text; nothing where it told none, or fewer
  // characters stand before the caret.
  std::optional<std::uint32_t> bytesbeforecaret(std::size_t characters) const;

 private:
  struct Surrounding {
    std::string text;
    std::uint32_t cursor = 0;
    std::uint32_t anchor = 0;
    bool operator==(const Surrounding&) const = default;
  };
  // Pending until the next done; each state starts from nothing told.
  bool activated_ = false;
  bool deactivated_ = false;
  bool othercause_ = false;
  std::optional<Surrounding> pending_;
  // What the last state told, and when it ended.
  bool active_ = false;
  // The field let go of the focus, telling this last.
  bool left_ = false;
  std::optional<Surrounding> beforeleave_;
  std::optional<Surrounding> told_;
  Clock::time_point lastdone_{};
};

}  // namespace wl
