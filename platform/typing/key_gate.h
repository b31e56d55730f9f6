#pragma once
// What the user types, on its way from the keyboard grab to the focused
// program: every key goes on at once, unless the engine has to look at an
// earlier key first or an expansion runs. Then the keys wait here, in their
// order, and go on once the engine is done (the typed-ahead rule): after an
// action key's press (Shift, Ctrl) the keys behind it wait until the engine
// has seen that press; while an expansion runs (hold), everything waits, so
// that the expansion's own keys reach the program first. Nothing waits long,
// whatever the engine does: a wait for a press ends after kFreezeLimit, a
// hold after kHoldLimit. A hold asked for a press whose wait ran out comes
// too late: the keys behind that press have gone on, and the expansion must
// not type over them (hold says so).
//
// Pure logic, on the thread that owns the grab; `forward` sends an event on.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ran_out_presses.h"

namespace wl {

struct GrabEvent {
  enum class Kind { key, modifiers, keymap };
  Kind kind = Kind::key;
  // A key: its time, its key code (as the grab numbers it) and state (1 down).
  std::uint32_t time = 0;
  std::uint32_t key = 0;
  std::uint32_t state = 0;
  // The modifiers: depressed, latched, locked, and the layout.
  std::uint32_t depressed = 0;
  std::uint32_t latched = 0;
  std::uint32_t locked = 0;
  std::uint32_t group = 0;
  // A keymap: its XKB text. The keys after it are typed with it.
  std::shared_ptr<const std::string> keymap;
  bool operator==(const GrabEvent&) const = default;
};

class KeyGate {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kFreezeLimit = std::chrono::milliseconds(1000);
  static constexpr auto kHoldLimit = std::chrono::seconds(10);

  explicit KeyGate(std::function<void(const GrabEvent&)> forward) : forward_(std::move(forward)) {}

  // A key or modifier change from the grab. `enginewaits`: a press that the
  // engine will be told of and whose verdict the keys behind it wait for.
  void arrive(const GrabEvent& event, bool enginewaits, Clock::time_point now);
  // The engine is done with the press of `key` (as the grab numbers it) at
  // `time`.
  void actionkeyhandled(std::uint32_t key, std::uint32_t time, Clock::time_point now);
  // False when the hold comes too late (see above): then nothing is held,
  // and late() holds until the release.
  bool hold(Clock::time_point now);
  void release(Clock::time_point now);
  bool late() const { return late_; }
  // Everything waiting goes on, and nothing waits any more.
  void openall();

  bool idle() const { return kept_.empty() && !waitingfor_ && !holding_; }
  // When the current wait or hold ends at the latest; max() for none.
  Clock::time_point deadline() const;
  void expire(Clock::time_point now);

 private:
  struct Kept {
    GrabEvent event;
    bool enginewaits;
  };
  struct Press {
    std::uint32_t key;
    std::uint32_t time;
    bool operator==(const Press&) const = default;
  };

  // Sends what waits, up to and with the next press the engine has yet to
  // be done with, which the rest then waits for.
  void flushkept(Clock::time_point now);
  void waitfor(const GrabEvent& press, Clock::time_point now);

  std::function<void(const GrabEvent&)> forward_;
  std::deque<Kept> kept_;
  std::optional<Press> waitingfor_;
  std::vector<Press> handledahead_;  // presses the engine was done with before they went on
  RanOutPresses ranout_{kHoldLimit};
  bool late_ = false;  // the hold came too late: the expansion types nothing
  bool holding_ = false;
  Clock::time_point since_;  // the start of the current wait or hold
};

}  // namespace wl
