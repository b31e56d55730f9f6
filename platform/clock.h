#pragma once
// The time of the GUI thread: a millisecond clock and blocking pauses.

#include <cstdint>

namespace wl {

class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since some fixed start, never going back.
  virtual std::int64_t tickcount() = 0;

  // Blocks the GUI thread for `milliseconds`. Key events, timer ticks and
  // user input that arrive meanwhile wait and are handled afterwards, in
  // order; only the clipboard keeps answering other programs' requests.
  virtual void sleep(int milliseconds) = 0;
};

}  // namespace wl
