#pragma once
// The keys this program types through the user's own keyboard device. On X
// a key sent through the XTEST device switches the keyboard that every
// program sees, and each program loads the keymap again (milliseconds per
// switch, twice per expansion); a key sent through the device the user
// types on does not. The key capture cannot tell such a key from the
// user's: the keyboard notes each one here before it goes out, and the
// capture takes it out again by this list. Safe from every thread.

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

namespace wl {

class OwnKeys {
 public:
  using Clock = std::chrono::steady_clock;
  // A key that the capture has not met by then never will (the server
  // dropped it, or nothing captures): it is forgotten, so that it cannot
  // take a later key of the user's for this program's.
  static constexpr auto kForgetAfter = std::chrono::seconds(1);

  // Before `keycode` goes down (or up) through the user's device. The
  // server will stamp it no earlier than `notbefore`, the time of the newest
  // key of the user's that the sender knows: an older key is the user's.
  void note(std::uint32_t keycode, bool down, std::uint32_t notbefore,
            Clock::time_point now = Clock::now());
  // The capture met `keycode` going down (or up) on a user's device at
  // server time `time`: true when it was this program's, which is then
  // taken off the list.
  bool take(std::uint32_t keycode, bool down, std::uint32_t time,
            Clock::time_point now = Clock::now());
  std::size_t pending() const;

 private:
  struct Key {
    std::uint32_t keycode;
    bool down;
    std::uint32_t notbefore;
    Clock::time_point noted;
  };
  void forgetold(Clock::time_point now);

  mutable std::mutex mutex_;
  std::deque<Key> keys_;
};

// The one list of the process.
OwnKeys& ownkeys();

}  // namespace wl
