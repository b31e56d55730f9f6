// Single key events after a typed word: which ones the word buffer takes,
// which end the word and which leave it alone.

#include <gtest/gtest.h>

#include "base/virtual_keys.h"
#include "standard_set.h"

namespace wl::test {
namespace {

// The defaults describe a plain press without modifiers, so a row spells out only what differs. A
// vk of 0 stands for a character whose key has no number, as in the row for ß.
struct EventCase {
  std::string name;
  std::uint8_t vk;
  char16_t character;
  std::u16string keyname;
  bool ctrl = false;
  bool alt = false;
  bool extended = false;
  bool down = true;
  bool levelshift = false;
};

struct EventExpectation {
  EventCase event;
  std::string bufferafter;  // after "ab" was typed
};

std::ostream& operator<<(std::ostream& out, const EventExpectation& c) {
  return out << c.event.name;
}

// The word ends up unchanged, changed by one character, or empty. A held Ctrl or Alt keeps a
// character out without ending the word, and so does a release. The rows AltGrKey and
// RightAltOfAUsKeyboard differ only in levelshift, yet the first keeps "ab" and the second empties
// it. AltGrCharacter has alt unset, because a character selected through AltGr does not count as
// an Alt shortcut.
const EventExpectation kEvents[] = {
    {{"CtrlC", 'C', 3, u"C", true}, "ab"},
    {{"CtrlX", 'X', 24, u"X", true}, "ab"},
    {{"CtrlDigit", '1', 0, u"1", true}, "ab"},
    {{"AltLetter", 'X', u'x', u"X", false, true}, "ab"},
    {{"CtrlAltCharacter", 'E', u'é', u"E", true, true}, "ab"},
    // AltGr selects the third shift level: its key and its characters are text.
    {{"AltGrKey", vk::kRightAlt, 0, u"Right Alt", false, true, true, true, true}, "ab"},
    {{"AltGrCharacter", 'Q', u'@', u"Q"}, "ab@"},
    {{"RightAltOfAUsKeyboard", vk::kRightAlt, 0, u"Right Alt", false, true, true}, ""},
    {{"KeypadSlash", 111, u'/', u"Num /", false, false, true}, "ab"},
    {{"Release", 'C', u'c', u"C", false, false, false, false}, "ab"},
    {{"Letter", 'C', u'c', u"C"}, "abc"},
    {{"NonAsciiLetter", 0, u'ß', u"ß"}, "abß"},
    {{"Escape", vk::kEscape, 27, u"Esc"}, "ab\x1b"},
    {{"Tab", vk::kTab, 9, u"Tab"}, ""},
    {{"Enter", vk::kEnter, 13, u"Enter"}, ""},
    {{"Delete", vk::kDelete, 0, u"Delete", false, false, true}, ""},
    {{"CapsLock", vk::kCapsLock, 0, u"Caps Lock"}, ""},
    {{"KeyWithoutCharacterOrName", 7, 0, u""}, ""},
    {{"ControlCodeWithoutName", 'E', 5, u"", true}, "ab"},
    {{"Separator", vk::kPeriod, u'.', u"."}, ""},
    {{"Backspace", vk::kBackspace, 8, u"Backspace"}, "a"},
};

// Fills in only the states and names the rows vary; the remaining fields keep their defaults.
KeyEvent makeevent(const EventCase& c) {
  KeyEvent event;
  event.states.KeyDown = c.down;
  event.states.CtrlDown = c.ctrl;
  event.states.AltDown = c.alt;
  event.states.ExtendedKey = c.extended;
  event.states.LevelShiftKey = c.levelshift;
  event.states.KeyInfo.vkCode = c.vk;
  event.names.KeyChar = c.character;
  event.names.setname(c.keyname);
  return event;
}

class KeyEvents : public ::testing::TestWithParam<EventExpectation> {
 protected:
  StandardSet set;
  Options options;
  Replay replay{set.tree(), options};
};

TEST_P(KeyEvents, ChangeTheTypedWordAsExpected) {
  replay.run("type ab");
  const KeyEvent event = makeevent(GetParam().event);
  // The event goes straight to the engine's key handler instead of through a script, so a row can
  // combine states, character and name freely.
  replay.engine().CPKeyHook1Key(event.states, event.names);
  EXPECT_EQ(replay.engine().wordbuffer(), GetParam().bufferafter);
}

INSTANTIATE_TEST_SUITE_P(AfterAb, KeyEvents, ::testing::ValuesIn(kEvents),
                         [](const auto& info) { return info.param.event.name; });

struct BufferCase {
  std::string name;
  std::string script;
  std::string buffer;
  // Left out, it changes no option, so the script runs with what makeoptions gives for an empty
  // list.
  OptionValues options = {};
};

std::ostream& operator<<(std::ostream& out, const BufferCase& c) {
  return out << c.name;
}

// Backspace removes a character and not a byte: € takes three bytes in UTF-8, and one Backspace
// drops it whole before é is added. With Shift switched off as an action key, the capital in
// "abCd" discards "ab" and starts a new word, leaving "Cd".
const BufferCase kBuffers[] = {
    {"BackspaceDropsOneCharacter", "type si\nkey backspace\ntype g", "sg"},
    {"BackspaceOnEmptyBuffer", "key backspace\nkey backspace", ""},
    {"BackspaceDropsAWideCharacter", "type caf€\nkey backspace\ntype é", "café"},
    {"CapitalStartsTheWordWhenShiftIsNoActionKey",
     "type abCd",
     "Cd",
     {{Option::ActionKeyShift, false}}},
    {"ActionKeyEmptiesTheBuffer", "type xyz\nkey ctrl", ""},
    {"SpaceIsABaseKey", "type ab\nkey space\ntype c", "c"},
    {"OtherWindow", "type ab\nfocus 2 /usr/bin/other\ntype c", "c"},
    {"Click", "type ab\nclick\ntype c", "c"},
};

class WordBufferScripts : public ::testing::TestWithParam<BufferCase> {};

TEST_P(WordBufferScripts, LeaveTheExpectedWord) {
  StandardSet set;
  const Options options = makeoptions(GetParam().options);
  Replay replay(set.tree(), options);
  replay.run(GetParam().script);
  EXPECT_EQ(replay.engine().wordbuffer(), GetParam().buffer);
}

INSTANTIATE_TEST_SUITE_P(Scripts, WordBufferScripts, ::testing::ValuesIn(kBuffers),
                         [](const auto& info) { return info.param.name; });

// The buffer may not cut or drop a long word: all 5000 letters have to come back.
TEST(WordBuffer, KeepsAWordOfThousandsOfCharacters) {
  StandardSet set;
  Options options;
  Replay replay(set.tree(), options);
  const std::string word(5000, 'q');
  replay.run("type " + word);
  EXPECT_EQ(replay.engine().wordbuffer(), word);
}

TEST(ActionKeys, AltF4StartsMatchingLikeF4) {
  StandardSet set;
  const Options options = makeoptions({{Option::ActionKeyF1ToF6, true}});
  Replay replay(set.tree(), options);
  replay.run("type sig");
  // F4 lies three after F1. Alt is set, yet the key must still start matching and be recorded as
  // plain "F4".
  const KeyEvent f4 = makeevent({"AltF4", vk::kF1 + 3, 0, u"F4", false, true});
  replay.engine().CPKeyHook1Key(f4.states, f4.names);
  // Handing the event over directly does not move the virtual clock, so the pauses before the
  // paste and the restore have to be run off here. The restore at 1250 is empty because no
  // clipboard was set.
  replay.desktop().clock().rununtilidle();
  EXPECT_EQ(replay.engine().lastword(), "sig");
  EXPECT_EQ(replay.engine().lastkey(), "F4");
  EXPECT_EQ(jointimeline(replay.timeline()),
            "50 backspace\n50 backspace\n50 backspace\n50 clipboard \"Best regards\"\n"
            "150 paste\n1250 clipboard [empty]\n");
}

// Both lists hold virtual key numbers: in must be part of the built set and out must not.
struct ActionKeySetCase {
  OptionValues options;
  std::vector<unsigned> in;
  std::vector<unsigned> out;
};

TEST(ActionKeys, FollowTheSixOptions) {
  // Shift and Ctrl count in their general form (16, 17) and their sided forms (160 to 163), so
  // switching Ctrl off has to remove 17 and 163 alike. In the last row 117 and 118 are F6 and F7,
  // where the two groups meet, and 124 lies just past F12.
  const ActionKeySetCase cases[] = {
      {{}, {8, 16, 17, 160, 161, 162, 163}, {32, 39, 112, 118}},
      {{{Option::ActionKeyShift, false}, {Option::ActionKeyCtrl, false}},
       {8},
       {16, 160, 17, 163, 32}},
      {{{Option::ActionKeySpace, true}, {Option::ActionKeyRightArrow, true}}, {8, 32, 39}, {112}},
      {{{Option::ActionKeyF1ToF6, true}, {Option::ActionKeyF7ToF12, true}},
       {112, 117, 118, 123},
       {124}},
  };
  for (const ActionKeySetCase& c : cases) {
    const KeySet keys = buildvktriggers(makeoptions(c.options));
    for (unsigned code : c.in) EXPECT_TRUE(keys.test(code)) << code;
    for (unsigned code : c.out) EXPECT_FALSE(keys.test(code)) << code;
  }
}

}  // namespace
}  // namespace wl::test

namespace wl::test {
namespace {

// The observer gets all four events in the order they happen, including the releases and the
// Ctrl+C press that leave the word buffer alone.
TEST(KeyObserver, SeesPressesAndReleasesBeforeTheFilter) {
  StandardSet set;
  Options options;
  Replay replay(set.tree(), options);
  std::vector<std::pair<std::u16string, bool>> seen;
  replay.engine().setkeyobserver([&](const TKeyStates& states, const TKeyNames& names) {
    seen.emplace_back(std::u16string(names.name()), states.KeyDown);
  });
  replay.run("key ctrl+c");
  const std::vector<std::pair<std::u16string, bool>> expected = {
      {u"Ctrl", true}, {u"C", true}, {u"C", false}, {u"Ctrl", false}};
  EXPECT_EQ(seen, expected);
}

TEST(ProcessKeyEvent, IgnoresAnEmptyKeyName) {
  StandardSet set;
  Options options;
  Replay replay(set.tree(), options);
  replay.run("type ab");
  // An empty name changes neither the buffer nor the last key, which stays "b" although a key code
  // is passed. In CPKeyHook1Key, by contrast, a press with neither character nor name empties the
  // word, as the row KeyWithoutCharacterOrName shows.
  replay.engine().ProcessKeyEvent("", false, 'C');
  EXPECT_EQ(replay.engine().wordbuffer(), "ab");
  EXPECT_EQ(replay.engine().lastkey(), "b");
}

}  // namespace
}  // namespace wl::test
