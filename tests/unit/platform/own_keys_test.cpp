// The list of keys this program typed through the user's own keyboard: the
// capture takes each out once, and nothing else.

#include "platform/linux/own_keys.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using namespace std::chrono_literals;

struct Met {
  std::uint32_t keycode;
  bool down;
  bool own;                  // expected: the capture takes it for the program's
  std::uint32_t time = 100;  // server time
};

struct Case {
  const char* what;
  std::vector<std::pair<std::uint32_t, bool>> noted;
  std::vector<Met> met;
  std::uint32_t notbefore = 100;  // the server time the keys were noted at
};

TEST(OwnKeys, EachNotedKeyIsTakenOnceInWhateverCompany) {
  const Case cases[] = {
      {"an erase and a paste, in order",
       {{22, true}, {22, false}, {37, true}, {55, true}, {55, false}, {37, false}},
       {{22, true, true},
        {22, false, true},
        {37, true, true},
        {55, true, true},
        {55, false, true},
        {37, false, true}}},
      {"the user's keys in between are theirs",
       {{22, true}, {22, false}},
       {{38, true, false}, {22, true, true}, {38, false, false}, {22, false, true}}},
      {"a key the server dropped holds no other back",
       {{22, true}, {22, false}, {55, true}},
       {{55, true, true}, {22, true, true}}},
      {"a press is not its release", {{22, true}}, {{22, false, false}, {22, true, true}}},
      {"one noted key, two met: the second is the user's",
       {{22, true}},
       {{22, true, true}, {22, true, false}}},
      {"a key older than the user's newest is the user's, though not yet met",
       {{22, true}},
       {{22, true, false, 99}, {22, true, true, 100}}},
      {"server times wrap around",
       {{22, true}},
       {{22, true, false, 0xffffff00u}, {22, true, true, 0x10}},
       0xfffffff0u},
  };
  const auto now = OwnKeys::Clock::now();
  for (const Case& c : cases) {
    OwnKeys keys;
    for (const auto& [keycode, down] : c.noted) keys.note(keycode, down, c.notbefore, now);
    for (const Met& met : c.met) {
      EXPECT_EQ(keys.take(met.keycode, met.down, met.time, now), met.own)
          << c.what << ": key " << met.keycode << (met.down ? " down" : " up");
    }
  }
}

// Noted while nothing captured (monitoring off): later the same key from
// the user is the user's.
TEST(OwnKeys, AKeyNeverMetIsForgotten) {
  OwnKeys keys;
  const auto then = OwnKeys::Clock::now();
  keys.note(22, true, 100, then);
  EXPECT_FALSE(keys.take(22, true, 200, then + OwnKeys::kForgetAfter + 1ms));
  EXPECT_EQ(keys.pending(), 0u);
  keys.note(22, true, 100, then);
  EXPECT_TRUE(keys.take(22, true, 200, then + OwnKeys::kForgetAfter - 1ms));
}

}  // namespace
}  // namespace wl
