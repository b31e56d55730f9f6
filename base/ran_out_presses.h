#pragma once
// The action key presses whose wait for the engine ran out: the keys typed
// behind them went on to their window unheld. An expansion's hold asked for
// before the engine is done with such a press comes too late, and must type
// nothing (its erase would take those keys). The engine takes the presses
// in their order, so its verdict on one covers every earlier one; a press
// whose verdict never comes is forgotten after `forget`.

#include <chrono>
#include <cstdint>
#include <vector>

namespace wl {

class RanOutPresses {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RanOutPresses(Clock::duration forget) : forget_(forget) {}

  // The press at server time `time` ran out at `now`.
  void add(std::uint32_t time, Clock::time_point now) {
    times_.push_back(time);
    last_ = now;
  }
  // The engine is done with the press at `time` (and so with the earlier).
  void handled(std::uint32_t time) {
    std::erase_if(times_,
                  [time](std::uint32_t t) { return static_cast<std::int32_t>(time - t) >= 0; });
  }
  // Whether a hold asked for at `now` comes too late.
  bool late(Clock::time_point now) {
    if (now - last_ >= forget_) times_.clear();
    return !times_.empty();
  }
  void clear() { times_.clear(); }

 private:
  Clock::duration forget_;
  std::vector<std::uint32_t> times_;  // server times, wrapping
  Clock::time_point last_;
};

}  // namespace wl
