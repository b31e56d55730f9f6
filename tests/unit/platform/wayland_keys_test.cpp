// Keymaps as a compositor hands them out, compiled with xkbcommon: the
// translation of keys into characters (the cases every backend passes) and
// the keys that type a symbol for the program's own input.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "key_translation_cases.h"
#include "platform/wayland/compiled_keymap.h"
#include "platform/wayland/xkbcommon_key_translator.h"

namespace wl {
namespace {

// Compiles a layout and returns its text in the shared form that the translator's callback hands
// out. EXPECT_NE does not stop the function, so a layout that fails to compile yields an empty
// string instead of a null dereference.
std::shared_ptr<const std::string> keymaptext(const char* layout, const char* variant = "") {
  const auto keymap = CompiledKeymap::fromnames(layout, variant);
  EXPECT_NE(keymap, nullptr) << layout;
  return std::make_shared<const std::string>(keymap ? keymap->text() : std::string());
}

TEST(XkbcommonKeyTranslator, TranslatesWithTheKeymapOfEachKeyAndItsLevels) {
  std::shared_ptr<const std::string> current = keymaptext("us");
  // The callback refers to the variable itself, so assigning to it later gives the same translator
  // another keymap.
  XkbcommonKeyTranslator translator([&current] { return current; });
  test::expectkeys(translator, test::kUsKeys);
  EXPECT_FALSE(translator.translate({test::kRightAltKey, 0, true}).thirdlevelkey) << "US right Alt";
  current = keymaptext("de");
  test::expectkeys(translator, test::kGermanKeys);
  EXPECT_TRUE(translator.translate({test::kRightAltKey, 0, true}).thirdlevelkey) << "German AltGr";
}

TEST(XkbcommonKeyTranslator, DeadKeysCombineWithTheNextCharacter) {
  // The intl variant is used because the plain US layout has no dead keys.
  const std::shared_ptr<const std::string> intl = keymaptext("us", "intl");
  XkbcommonKeyTranslator translator([&intl] { return intl; });
  test::expectdeadkeys(translator);
}

TEST(XkbcommonKeyTranslator, GivesNothingWithoutAKeymapOrWithABrokenOne) {
  // Starts as a null pointer, the state before any keymap has been told.
  std::shared_ptr<const std::string> current;
  XkbcommonKeyTranslator translator([&current] { return current; });
  EXPECT_EQ(translator.translate({38, 0, true}).character, 0);
  current = std::make_shared<const std::string>("xkb_keymap { not a keymap");
  EXPECT_EQ(translator.translate({38, 0, true}).character, 0);
  // The same translator must recover: neither the missing keymap nor the broken one may stick once
  // a good one is there.
  current = keymaptext("us");
  EXPECT_EQ(translator.translate({38, 0, true}).character, u'a');
}

TEST(CompiledKeymap, FindsTheKeyAndLevelThatTypeASymbolOrCharacter) {
  const auto us = CompiledKeymap::fromnames("us");
  const auto de = CompiledKeymap::fromnames("de");
  // Stops the test before the null pointers would be dereferenced below, where the cases keep
  // references into both keymaps.
  ASSERT_TRUE(us && de);
  // The mask is asked of the keymap, so the test does not depend on which bit stands for Shift.
  const std::uint32_t shift = us->modifiermask("Shift");
  struct Case {
    const char* what;
    const CompiledKeymap& keymap;
    char32_t character;
    std::uint32_t keycode;
    std::uint32_t modifiers;
  };
  // Keycodes are those of XKB, which on Linux are the kernel's plus 8: V is 47 there and 55 here.
  const Case cases[] = {{"v", *us, U'v', 55, 0},
                        {"capital A takes Shift, not Caps Lock", *us, U'A', 38, shift},
                        {"German z", *de, U'z', 29, 0},
                        {"German @ through AltGr", *de, U'@', 24, de->thirdlevelmodifiers()},
                        {"German sharp s", *de, U'\u00df', 20, 0}};
  for (const Case& c : cases) {
    const auto place = c.keymap.findcharacter(c.character, 0);
    ASSERT_TRUE(place) << c.what;
    EXPECT_EQ(place->keycode, c.keycode) << c.what;
    EXPECT_EQ(place->modifiers, c.modifiers) << c.what;
  }
  EXPECT_FALSE(us->findcharacter(U'\u0436', 0)) << "no Cyrillic on a US keymap";
  // Without this check the @ case above could pass with no modifier at all, since it would compare
  // 0 with 0.
  EXPECT_NE(de->thirdlevelmodifiers(), 0u);
  EXPECT_EQ(us->keymodifiers(50), shift) << "left Shift";
  EXPECT_EQ(us->keymodifiers(38), 0u) << "a letter";
}

TEST(CompiledKeymap, ItsTextCompilesToTheSameKeymap) {
  const auto de = CompiledKeymap::fromnames("de");
  ASSERT_TRUE(de);
  const auto again = CompiledKeymap::fromtext(de->text());
  ASSERT_TRUE(again);
  // Compares what keys give, not the two texts. Key 29 is z on the German layout but y on the US
  // one, so a fall back to the US layout would show.
  for (std::uint32_t keycode : {24u, 29u, 47u, 108u}) {
    EXPECT_EQ(again->basekeysym(keycode, 0), de->basekeysym(keycode, 0)) << keycode;
  }
  // Text that does not compile gives a null pointer, which callers must check for.
  EXPECT_EQ(CompiledKeymap::fromtext("xkb_keymap {"), nullptr);
}

}  // namespace
}  // namespace wl
