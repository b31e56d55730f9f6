/*
 * Checks how an X11 keysym and keycode together become a virtual key number and an extended flag.
 * Every row makes one virtualkey call, and both parts of the answer are compared under the row's
 * label.
 */
#include "base/keysym_to_vk.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

struct Case {
  const char* what;
  // Return and KP_Enter both give 13, so only the extended flag tells them apart.
  std::uint32_t keysym;
  std::uint32_t keycode;
  std::uint32_t code;
  bool extended;
};

TEST(KeysymToVirtualKey, MapsKeysToTheEnginesNumbers) {
  // Neither input decides alone: keycode 38 gives 65 for keysym 0x61 and also for 0x6c6, while
  // keycode 29 gives 90 because its keysym is z.
  const Case cases[] = {
      {"BackSpace", 0xff08, 22, 8, false},
      {"Tab", 0xff09, 23, 9, false},
      {"Return", 0xff0d, 36, 13, false},
      {"KP_Enter", 0xff8d, 104, 13, true},
      {"space", 0x20, 65, 32, false},
      {"Left", 0xff51, 113, 37, true},
      {"Right", 0xff53, 114, 39, true},
      {"KP_Right (no Num Lock)", 0xff98, 85, 39, false},
      {"Shift_L", 0xffe1, 50, 160, false},
      {"Shift_R", 0xffe2, 62, 161, false},
      {"Control_L", 0xffe3, 37, 162, false},
      {"Control_R", 0xffe4, 105, 163, true},
      {"Alt_L", 0xffe9, 64, 164, false},
      {"ISO_Level3_Shift (AltGr)", 0xfe03, 108, 165, true},
      {"F1", 0xffbe, 67, 112, false},
      {"F12", 0xffc9, 96, 123, false},
      {"a", 0x61, 38, 65, false},
      {"z on a German layout", 0x7a, 29, 90, false},
      {"digit row 1 (AZERTY ampersand)", 0x26, 10, 49, false},
      {"digit row 0", 0x30, 19, 48, false},
      {"semicolon place", 0x3b, 47, 186, false},
      {"Cyrillic ef on the A key", 0x6c6, 38, 65, false},
      {"KP_Divide", 0xffaf, 106, 111, true},
      {"unknown key", 0x1008ff13, 123, 0, false},
  };
  for (const auto& c : cases) {
    const VirtualKey key = virtualkey(c.keysym, c.keycode);
    EXPECT_EQ(key.code, c.code) << c.what;
    EXPECT_EQ(key.extended, c.extended) << c.what;
  }
}

}  // namespace
}  // namespace wl
