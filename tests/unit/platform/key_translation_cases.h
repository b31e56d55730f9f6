#pragma once
// Cases of key translation that every backend's translator must pass: X key
// codes (evdev + 8) and X core states, which the Wayland backend packs alike.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "platform/key_translator.h"

namespace wl::test {

inline constexpr std::uint32_t kShift = 0x01, kLock = 0x02, kControl = 0x04, kLevel3 = 0x80;

struct KeyCase {
  const char* what;
  std::uint32_t keycode;
  std::uint32_t state;
  char16_t character;
  char16_t base;
  bool thirdlevel = false;
};

inline constexpr KeyCase kUsKeys[] = {{"a", 38, 0, u'a', u'a'},
                                      {"Shift+a", 38, kShift, u'A', u'a'},
                                      {"Caps Lock a", 38, kLock, u'A', u'a'},
                                      {"Ctrl+a gives 1", 38, kControl, 1, u'a'},
                                      {"Ctrl+z gives 26", 52, kControl, 26, u'z'},
                                      {"Ctrl+1 gives nothing", 10, kControl, 0, u'1'},
                                      {"Shift+1", 10, kShift, u'!', u'1'},
                                      {"Backspace", 22, 0, 0, 0}};

inline constexpr KeyCase kGermanKeys[] = {
    {"German z", 29, 0, u'z', u'z'},
    {"German AltGr+q", 24, kLevel3, u'@', u'q', true},
    {"German AltGr+e", 26, kLevel3, u'\u20ac', u'e', true},
    {"German AltGr+7", 16, kLevel3, u'{', u'7', true},
    {"German AltGr+8", 17, kLevel3, u'[', u'8', true},
    {"German AltGr+sharp s", 20, kLevel3, u'\\', u'\u00df', true},
    {"German AltGr+less", 94, kLevel3, u'|', u'<', true},
    {"German AltGr+plus", 35, kLevel3, u'~', u'+', true},
    {"German Shift+q", 24, kShift, u'Q', u'q'},
    {"German Ctrl+AltGr+q", 24, kLevel3 | kControl, 0, u'q'},
    {"German o umlaut key", 47, 0, u'\u00f6', u'\u00f6'}};

// The German AltGr key (right Alt, key code 108) selects the third level.
inline constexpr std::uint32_t kRightAltKey = 108;

inline void expectkeys(KeyTranslator& translator, std::span<const KeyCase> cases) {
  for (const auto& c : cases) {
    const auto result = translator.translate({c.keycode, c.state, true});
    EXPECT_EQ(result.character, c.character) << c.what;
    EXPECT_EQ(result.basecharacter, c.base) << c.what;
    EXPECT_FALSE(result.deadkey) << c.what;
    EXPECT_EQ(result.thirdlevel, c.thirdlevel) << c.what;
  }
}

// On the US international layout: the acute dead key waits for the next
// character and combines with it, or gives the accent and the character.
inline void expectdeadkeys(KeyTranslator& translator) {
  const KeyToTranslate acute{48, 0, true};
  const KeyToTranslate e{26, 0, true};
  const KeyToTranslate shift{50, 0, true};
  auto dead = translator.translate(acute);
  EXPECT_TRUE(dead.deadkey);
  EXPECT_EQ(dead.character, 0);
  EXPECT_EQ(dead.basecharacter, u'\u00b4');  // names the key
  EXPECT_EQ(translator.translate({48, 0, false}).character, 0) << "its release";
  EXPECT_EQ(translator.translate(shift).character, 0) << "a modifier keeps it waiting";
  EXPECT_EQ(translator.translate({26, kShift, true}).character, u'\u00c9');
  EXPECT_EQ(translator.translate(e).character, u'e') << "used up by one character";

  translator.translate(acute);
  const auto doubled = translator.translate({53, 0, true});  // x: no accented form
  EXPECT_TRUE(doubled.doublekey);
  EXPECT_EQ(doubled.character, u'\u00b4');
}

}  // namespace wl::test
