#include "engine/cpkeyhook.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/key_names.h"
#include "platform/linux/keyboard_hook_library.h"

namespace wl {
namespace {

const std::filesystem::path kFakeHook = WL_FAKE_HOOK;
const std::filesystem::path kIncompleteHook = WL_INCOMPLETE_HOOK;

// Letters give themselves in lower case, except Q, which stands for AltGr+Q
// of a German keyboard and gives "@" through the third shift level; the
// right-hand Alt (165) is that keyboard's AltGr; everything else gives nothing.
class LetterTranslator : public KeyTranslator {
 public:
  Result translate(const KeyToTranslate& key) override {
    Result result;
    if (key.keycode == 165) {
      result.thirdlevelkey = true;
    } else if (key.keycode == 'Q') {
      result.basecharacter = u'Q';
      result.character = u'@';
      result.thirdlevel = true;
    } else if (key.keycode >= 'A' && key.keycode <= 'Z') {
      result.basecharacter = static_cast<char16_t>(key.keycode);
      result.character = static_cast<char16_t>(key.keycode - 'A' + 'a');
    }
    return result;
  }
};

struct Event {
  TKeyStates states;
  TKeyNames names;
};

class CPKeyHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component loads the library by itself; this handle only reaches the
    // test controls of the same loaded copy.
    controls_ = dlopen(kFakeHook.c_str(), RTLD_NOW);
    ASSERT_NE(controls_, nullptr);
    key_ = reinterpret_cast<void (*)(std::uint32_t, std::uint32_t, bool)>(
        dlsym(controls_, "FakeHook_Key"));
    refusestart_ = reinterpret_cast<void (*)(bool)>(dlsym(controls_, "FakeHook_RefuseStart"));
    refusestart_(false);
    hook_.OnKey = [this](const TKeyStates& states, const TKeyNames& names) {
      events_.push_back({states, names});
    };
  }
  void TearDown() override {
    hook_.Stop_KeyHook();
    dlclose(controls_);
  }
  void key(std::uint32_t vk, bool down, std::uint32_t flags = 0) {
    key_(vk, flags, down);
    hook_.WndProc();
  }

  LetterTranslator translator_;
  KeyboardHookLibrary library_{kFakeHook};
  TCPKeyHook hook_{library_, translator_};
  std::vector<Event> events_;
  void* controls_ = nullptr;
  void (*key_)(std::uint32_t, std::uint32_t, bool) = nullptr;
  void (*refusestart_)(bool) = nullptr;
};

TEST_F(CPKeyHookTest, StartAndStopAnswerByState) {
  EXPECT_FALSE(hook_.Stop_KeyHook()) << "stop while stopped";
  EXPECT_TRUE(hook_.Start_KeyHook());
  EXPECT_FALSE(hook_.Start_KeyHook()) << "start while running";
  EXPECT_TRUE(hook_.Enabled());
  EXPECT_TRUE(hook_.Stop_KeyHook());
  EXPECT_FALSE(hook_.loaded());
}

TEST_F(CPKeyHookTest, RefusesALibraryThatIsMissingOrLacksAnExport) {
  LetterTranslator translator;
  for (const auto& file : {kIncompleteHook, kFakeHook.parent_path() / "no-such-wlk.dat"}) {
    KeyboardHookLibrary library(file);
    TCPKeyHook hook(library, translator);
    EXPECT_FALSE(hook.Start_KeyHook()) << file;
    EXPECT_FALSE(hook.loaded()) << file;
  }
}

// The user can find out why monitoring does not start: the loader's reason
// goes to the exception log.
TEST_F(CPKeyHookTest, ARefusedLibraryIsReportedWithTheReason) {
  struct Case {
    std::filesystem::path file;
    std::string reason;
  };
  const std::filesystem::path missing = kFakeHook.parent_path() / "no-such-wlk.dat";
  const Case cases[] = {
      {missing, missing.string() + ": cannot open shared object file: No such file or directory"},
      {kIncompleteHook, kIncompleteHook.string() + " lacks KeyboardHook_UpdateHook"},
  };
  LetterTranslator translator;
  for (const Case& c : cases) {
    KeyboardHookLibrary library(c.file);
    TCPKeyHook hook(library, translator);
    std::vector<std::string> reported;
    hook.report = [&](const std::string& message) { reported.push_back(message); };
    EXPECT_FALSE(hook.Start_KeyHook());
    EXPECT_EQ(reported, std::vector<std::string>{c.reason});
  }
  std::vector<std::string> reported;
  hook_.report = [&](const std::string& message) { reported.push_back(message); };
  EXPECT_TRUE(hook_.Start_KeyHook());
  EXPECT_TRUE(reported.empty()) << "a library that loads is not reported";
}

// A refused start keeps the library loaded, so starts fail until a stop.
TEST_F(CPKeyHookTest, RefusedStartBlocksFurtherStartsUntilAStop) {
  refusestart_(true);
  EXPECT_FALSE(hook_.Start_KeyHook());
  EXPECT_TRUE(hook_.loaded());
  refusestart_(false);
  EXPECT_FALSE(hook_.Start_KeyHook());
  EXPECT_FALSE(hook_.Stop_KeyHook());
  EXPECT_FALSE(hook_.loaded());
  EXPECT_TRUE(hook_.Start_KeyHook());
}

TEST_F(CPKeyHookTest, PressAndReleaseGiveTwoEventsWithTheirStates) {
  ASSERT_TRUE(hook_.Start_KeyHook());
  key(162, true);  // Ctrl held
  key('S', true, kKeyFlagInjected);
  key('S', true);  // auto-repeat
  key('S', false);
  key(162, false);
  key(165, true, kKeyFlagExtended);  // AltGr
  ASSERT_EQ(events_.size(), 6u);
  const Event& press = events_[1];
  EXPECT_TRUE(press.states.KeyDown);
  EXPECT_TRUE(press.states.CtrlDown);
  EXPECT_FALSE(press.states.AltDown);
  EXPECT_TRUE(press.states.InjectedKey);
  EXPECT_EQ(press.states.RepeatCount, 2);
  EXPECT_EQ(press.names.KeyChar, u's');
  EXPECT_EQ(press.names.name(), u"S");
  EXPECT_EQ(events_[2].states.RepeatCount, 3);
  const Event& release = events_[3];
  EXPECT_FALSE(release.states.KeyDown);
  EXPECT_EQ(release.states.RepeatCount, 0);
  EXPECT_EQ(events_[4].names.name(), u"Ctrl");
  EXPECT_FALSE(events_[4].states.CtrlDown) << "Ctrl let go by then";
  EXPECT_TRUE(events_[5].states.AltDown);
  EXPECT_TRUE(events_[5].states.ExtendedKey);
  EXPECT_EQ(events_[5].names.name(), u"Right Alt");
  EXPECT_EQ(events_[5].states.KeyInfo.vkCode, 165u);
}

// The program's own keys, typed through the user's keyboard, come marked by
// the capture: they neither reach the engine nor change the held Ctrl.
TEST_F(CPKeyHookTest, OwnKeysNeverReachTheEngine) {
  ASSERT_TRUE(hook_.Start_KeyHook());
  key(162, true, kKeyFlagInjected | kKeyFlagOwnKey);
  key('V', true, kKeyFlagInjected | kKeyFlagOwnKey);
  key('A', true);
  key('V', false, kKeyFlagInjected | kKeyFlagOwnKey);
  key(162, false, kKeyFlagInjected | kKeyFlagOwnKey);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].states.KeyInfo.vkCode, static_cast<std::uint32_t>('A'));
  EXPECT_FALSE(events_[0].states.CtrlDown);
  EXPECT_EQ(events_[0].names.KeyChar, u'a');
}

// AltGr is the right-hand Alt key: a character it selects is text, while
// the left-hand Alt, or a character of the first levels, stays a shortcut.
TEST_F(CPKeyHookTest, ACharacterTypedThroughAltGrIsNotAnAltShortcut) {
  struct Case {
    const char* what;
    std::uint32_t modifier;
    std::uint32_t key;
    bool altdown;
  };
  const Case cases[] = {
      {"AltGr+Q gives @", 165, 'Q', false},
      {"AltGr+S gives s: Alt held", 165, 'S', true},
      {"left Alt+Q: Alt held", 164, 'Q', true},
  };
  ASSERT_TRUE(hook_.Start_KeyHook());
  for (const auto& c : cases) {
    events_.clear();
    key(c.modifier, true, c.modifier == 165 ? kKeyFlagExtended : 0);
    key(c.key, true);
    key(c.key, false);
    key(c.modifier, false, c.modifier == 165 ? kKeyFlagExtended : 0);
    ASSERT_EQ(events_.size(), 4u) << c.what;
    EXPECT_EQ(events_[0].states.LevelShiftKey, c.modifier == 165) << c.what;
    EXPECT_EQ(events_[1].states.AltDown, c.altdown) << c.what;
    EXPECT_FALSE(events_[1].states.CtrlDown) << c.what;
  }
}

TEST_F(CPKeyHookTest, AnErrorInTheHandlerShowsTheBoxAndTheHookRunsOn) {
  ASSERT_TRUE(hook_.Start_KeyHook());
  std::vector<std::string> boxes;
  hook_.errorbox = [&](const std::string& text) { boxes.push_back(text); };
  int calls = 0;
  hook_.OnKey = [&](const TKeyStates&, const TKeyNames&) {
    if (++calls == 1) throw std::runtime_error("matching failed");
  };
  key('A', true);
  key('A', false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Application Exception:\nUnit TCPKeyHook : WndProc : HookMsg");
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(hook_.Enabled());
}

// What went wrong is in the exception log before the box, which names only
// the place, shows; an error without a message says so.
TEST_F(CPKeyHookTest, AnErrorInTheHandlerIsLoggedBeforeItsBoxShows) {
  struct Case {
    std::function<void()> fail;
    std::string logged;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("matching failed"); }, "matching failed"},
      {[] { throw std::out_of_range("no such node"); }, "no such node"},
      {[] { throw 42; }, "an exception that carries no message"},
  };
  ASSERT_TRUE(hook_.Start_KeyHook());
  for (const Case& c : cases) {
    std::vector<std::string> seen;
    hook_.report = [&](const std::string& message) { seen.push_back("log: " + message); };
    hook_.errorbox = [&](const std::string& text) { seen.push_back("box: " + text); };
    hook_.OnKey = [&](const TKeyStates&, const TKeyNames&) { c.fail(); };
    key('A', true);
    const std::vector<std::string> expected = {"log: " + c.logged,
                                               std::string("box: ") + kKeyHookErrorText};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(hook_.Enabled());
  }
}

TEST_F(CPKeyHookTest, MessagesLeftFromAStoppedHookAreIgnored) {
  ASSERT_TRUE(hook_.Start_KeyHook());
  key_('A', 0, true);  // posted, not handled yet
  hook_.Stop_KeyHook();
  hook_.WndProc();
  EXPECT_TRUE(events_.empty());

  // Still queued at a restart: the new session's record must not be taken
  // for the old message, nor an old message handled without a record.
  ASSERT_TRUE(hook_.Start_KeyHook());
  key_('B', 0, true);
  key_('C', 0, true);
  hook_.Stop_KeyHook();
  ASSERT_TRUE(hook_.Start_KeyHook());
  key('D', true);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].states.KeyInfo.vkCode, static_cast<std::uint32_t>('D'));
  EXPECT_EQ(events_[0].names.KeyChar, u'd');
}

TEST(KeyNames, NamesKeysAsTheEngineExpects) {
  struct Case {
    std::uint32_t vk;
    bool extended;
    char16_t base;
    std::u16string name;
  };
  const Case cases[] = {
      {8, false, 0, u"Backspace"},
      {160, false, 0, u"Shift"},
      {161, false, 0, u"Right Shift"},
      {162, false, 0, u"Ctrl"},
      {163, true, 0, u"Right Ctrl"},
      {13, false, 0, u"Enter"},
      {13, true, 0, u"Num Enter"},
      {39, true, 0, u"Right"},
      {39, false, 0, u"Num 6"},
      {116, false, 0, u"F5"},
      {123, false, 0, u"F12"},
      {65, false, u'a', u"A"},
      {186, false, u';', u";"},
      {187, false, u'\u00b4', u"\u00b4"},
      {0, false, 0, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(keyname(c.vk, c.extended, c.base), c.name) << c.vk;
}

}  // namespace
}  // namespace wl
