// The keyboard hold on a private Xvfb: whatever way a hold ends, the
// keyboard is the user's again (another client can grab it).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "../hooks/private_display.h"
#include "base/virtual_keys.h"
#include "platform/linux/own_keys.h"
#include "platform/x11/key_hold.h"
#include "platform/x11/x11_keyboard.h"
#include "platform/x11/xinput_devices.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace wl {
namespace {

class KeyHoldTest : public test::PrivateDisplayTest {
 protected:
  void SetUp() override {
    test::PrivateDisplayTest::SetUp();
    if (IsSkipped()) return;
    holder_ = XOpenDisplay(nullptr);
    other_ = XOpenDisplay(nullptr);
    ASSERT_NE(holder_, nullptr);
    ASSERT_NE(other_, nullptr);
  }
  void TearDown() override {
    if (holder_) XCloseDisplay(holder_);
    if (other_) XCloseDisplay(other_);
  }

  // Whether another program can take the keyboard now (it lets go at once).
  bool keyboardfree() {
    const int result = XGrabKeyboard(other_, DefaultRootWindow(other_), False, GrabModeAsync,
                                     GrabModeAsync, CurrentTime);
    if (result == GrabSuccess) XUngrabKeyboard(other_, CurrentTime);
    XSync(other_, False);
    return result == GrabSuccess;
  }

  // Waits (at most a few seconds) until another program can take the keyboard.
  bool keyboardfreesoon() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      if (keyboardfree()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  Display* holder_ = nullptr;
  Display* other_ = nullptr;
};

struct HoldEnding {
  const char* what;
  std::function<void(KeyHold&)> end;
};

TEST_F(KeyHoldTest, EveryWayAHoldEndsGivesTheKeyboardBack) {
  const HoldEnding endings[] = {
      // A menu entry chosen with the mouse: no key of the user's was kept.
      {"released with nothing kept", [](KeyHold& hold) { hold.release(); }},
      {"released after keys of its own",
       [](KeyHold& hold) {
         hold.letinputthrough(22, true);
         hold.letinputthrough(22, false);
         hold.endinput();
         hold.release();
       }},
      {"outlived its limit", [](KeyHold& hold) { hold.expire(hold.deadline()); }},
      {"key capture stopped", [](KeyHold& hold) { hold.setactionkeycodes({}); }},
  };
  for (const auto& ending : endings) {
    KeyHold hold(holder_);
    hold.setactionkeycodes({50});
    hold.hold();
    XSync(holder_, False);
    EXPECT_FALSE(keyboardfree()) << ending.what << ": the hold takes the keyboard";
    ending.end(hold);
    XSync(holder_, False);
    EXPECT_TRUE(hold.idle()) << ending.what;
    EXPECT_TRUE(keyboardfree()) << ending.what;
  }
}

TEST_F(KeyHoldTest, TheKeyboardThreadGivesTheKeyboardBackAfterAHoldWithNothingTyped) {
  X11Keyboard keyboard;
  keyboard.setactionkeys({vk::kShift, vk::kCtrl});
  keyboard.holdtyping();
  keyboard.sendkey(vk::kCtrl, true);
  keyboard.sendkey(vk::kLetterV, true);
  keyboard.sendkey(vk::kLetterV, false);
  keyboard.sendkey(vk::kCtrl, false);
  keyboard.releasetyping();
  keyboard.flush();
  EXPECT_TRUE(keyboardfreesoon());
}

// Whether the key of `keysym` is down on the server now.
bool keydown(Display* display, KeySym keysym) {
  char keys[32] = {};
  XQueryKeymap(display, keys);
  const KeyCode keycode = XKeysymToKeycode(display, keysym);
  return (keys[keycode / 8] & (1 << (keycode % 8))) != 0;
}

// The server reads each client's requests in its own time: what the
// keyboard's connection has sent shows on another connection soon, not at
// once.
bool keystate(Display* display, KeySym keysym, bool down) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (keydown(display, keysym) != down) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The keys of a batch go to the server together, at its end, in order.
TEST_F(KeyHoldTest, KeysOfABatchGoOutTogetherAtItsEnd) {
  X11Keyboard keyboard;
  keyboard.beginbatch();
  keyboard.sendkey(vk::kLetterV, true);
  keyboard.flush();
  EXPECT_FALSE(keydown(other_, XK_v)) << "sent before the batch ended";
  keyboard.endbatch();
  keyboard.flush();
  EXPECT_TRUE(keystate(other_, XK_v, true));
  {
    KeyBatch batch(keyboard);
    keyboard.sendkey(vk::kLetterV, false);
    keyboard.sendkey(vk::kCtrl, true);
    keyboard.sendkey(vk::kCtrl, false);
  }
  keyboard.flush();
  EXPECT_TRUE(keystate(other_, XK_v, false));
  EXPECT_TRUE(keystate(other_, XK_Control_L, false));
}

// The keys of a batch behind a waitfor go out once it holds true, and not
// at all when it holds false; the keys after the batch go out either way.
TEST_F(KeyHoldTest, KeysBehindAWaitGoOutOnlyWhenItPasses) {
  X11Keyboard keyboard;
  for (const bool passes : {true, false}) {
    SCOPED_TRACE(passes ? "passes" : "fails");
    std::promise<bool> ready;
    {
      KeyBatch batch(keyboard);
      EXPECT_TRUE(keyboard.waitfor(ready.get_future().share()));
      keyboard.sendkey(vk::kLetterV, true);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(keydown(other_, XK_v)) << "sent before the wait ended";
    ready.set_value(passes);
    keyboard.sendkey(vk::kCtrl, true);
    keyboard.flush();
    ASSERT_TRUE(keystate(other_, XK_Control_L, true)) << "a key after the batch was dropped";
    EXPECT_EQ(keydown(other_, XK_v), passes);  // sent before Ctrl if at all
    keyboard.sendkey(vk::kLetterV, false);
    keyboard.sendkey(vk::kCtrl, false);
    keyboard.flush();
    EXPECT_TRUE(keystate(other_, XK_Control_L, false));
    EXPECT_TRUE(keystate(other_, XK_v, false));
  }
}

// The server's keyboards other than the XTEST ones: the user's.
std::vector<int> userkeyboards(Display* display) {
  std::vector<int> ids;
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
  for (int i = 0; i < count; ++i) {
    if (devices[i].use == XISlaveKeyboard && !isxtestdevice(display, devices[i].deviceid)) {
      ids.push_back(devices[i].deviceid);
    }
  }
  XIFreeDeviceInfo(devices);
  return ids;
}

struct RawPress {
  int source;  // the device it came from
  std::uint32_t time;
};

// The raw presses of `keycode`, as a key capture sees them, until `count`
// have come (or a few seconds went by).
std::vector<RawPress> rawpresses(Display* display, unsigned keycode, std::size_t count) {
  std::vector<RawPress> sources;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sources.size() < count && std::chrono::steady_clock::now() < end) {
    if (XPending(display) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.xcookie.type != GenericEvent || !XGetEventData(display, &event.xcookie)) continue;
    const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
    if (event.xcookie.evtype == XI_RawKeyPress && raw->detail == static_cast<int>(keycode)) {
      sources.push_back({raw->sourceid, static_cast<std::uint32_t>(raw->time)});
    }
    XFreeEventData(display, &event.xcookie);
  }
  return sources;
}

// The user's keyboards, with the raw presses selected on `display` through
// the master keyboard: one event a key, which names its device.
std::vector<int> watchrawpresses(Display* display) {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  XSync(display, False);
  return userkeyboards(display);
}

// A keyboard of the user's, typed on by a program of its own (XTEST through
// that device): the key capture takes its keys for the user's.
class UserKeyboard {
 public:
  explicit UserKeyboard(int device) : display_(XOpenDisplay(nullptr)) {
    if (display_) keyboard_ = XOpenDevice(display_, static_cast<XID>(device));
  }
  ~UserKeyboard() {
    if (keyboard_) XCloseDevice(display_, keyboard_);
    if (display_) XCloseDisplay(display_);
  }
  UserKeyboard(const UserKeyboard&) = delete;
  UserKeyboard& operator=(const UserKeyboard&) = delete;

  bool open() const { return keyboard_ != nullptr; }
  void key(unsigned keycode, bool down) {
    XTestFakeDeviceKeyEvent(display_, keyboard_, keycode, down, nullptr, 0, CurrentTime);
    XSync(display_, False);
  }

 private:
  Display* display_;
  XDevice* keyboard_ = nullptr;
};

// Keys sent through the XTEST keyboard switch the keyboard every program
// sees, and each one loads its keymap again; the hold's own keys go through
// the keyboard the user typed the action key on, noted for the capture.
TEST_F(KeyHoldTest, OwnKeysGoThroughTheKeyboardOfTheActionKey) {
  const std::vector<int> keyboards = watchrawpresses(other_);
  if (keyboards.empty()) GTEST_SKIP() << "the server has no keyboard besides XTEST";
  const unsigned backspace = XKeysymToKeycode(holder_, XK_BackSpace);
  const unsigned shift = XKeysymToKeycode(holder_, XK_Shift_L);

  KeyHold hold(holder_);
  hold.setactionkeycodes({shift});
  // Before the user typed anything: through XTEST, and nothing is noted.
  hold.type(backspace, true);
  hold.type(backspace, false);
  hold.endinput();
  XSync(holder_, False);
  std::vector<RawPress> presses = rawpresses(other_, backspace, 1);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_TRUE(isxtestdevice(other_, presses[0].source));
  EXPECT_EQ(ownkeys().pending(), 0u);

  // The user presses the action key on their keyboard: the hold freezes.
  UserKeyboard user(keyboards.front());
  ASSERT_TRUE(user.open());
  user.key(shift, true);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (hold.idle() && std::chrono::steady_clock::now() < end) {
    hold.readevents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(hold.idle()) << "the action key did not reach the hold";
  hold.hold();
  hold.type(backspace, true);
  hold.type(backspace, false);
  hold.endinput();
  XSync(holder_, False);
  presses = rawpresses(other_, backspace, 1);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].source, keyboards.front());
  EXPECT_TRUE(ownkeys().take(backspace, true, presses[0].time));
  EXPECT_TRUE(ownkeys().take(backspace, false, presses[0].time));
  EXPECT_EQ(ownkeys().pending(), 0u);

  hold.release();
  user.key(shift, false);
  XSync(holder_, False);
  EXPECT_TRUE(keyboardfreesoon());
}

// The key capture can report the action key before the hold has read its
// freeze. The hold still takes that press for the expansion's own: it is not
// kept as typed ahead, and the keyboard is free once the expansion ends.
TEST_F(KeyHoldTest, AHoldThatComesBeforeItsFreezeIsReadTakesTheActionKey) {
  const std::vector<int> keyboards = watchrawpresses(other_);
  if (keyboards.empty()) GTEST_SKIP() << "the server has no keyboard besides XTEST";
  const unsigned shift = XKeysymToKeycode(holder_, XK_Shift_L);
  KeyHold hold(holder_);
  hold.setactionkeycodes({shift});

  UserKeyboard user(keyboards.front());
  ASSERT_TRUE(user.open());
  user.key(shift, true);
  const std::vector<RawPress> presses = rawpresses(other_, shift, 1);
  ASSERT_EQ(presses.size(), 1u);
  ASSERT_TRUE(hold.idle()) << "the freeze was read before the hold";

  hold.hold();
  hold.actionkeyhandled(shift, presses[0].time);
  hold.type(XKeysymToKeycode(holder_, XK_BackSpace), true);
  hold.type(XKeysymToKeycode(holder_, XK_BackSpace), false);
  hold.endinput();
  hold.release();
  EXPECT_TRUE(hold.idle()) << "the action key was kept as typed ahead";
  user.key(shift, false);
  XSync(holder_, False);
  EXPECT_TRUE(keyboardfreesoon());
}

// The engine answers an action key so late that its freeze has run out and
// the key typed behind it has reached the window: the expansion must type
// nothing, or its erase would take that key. The next one types again.
// (The user's first key switches the keymap, and the keyboard thread's
// answer to that must not leave the freeze unread, never running out.)
TEST_F(KeyHoldTest, AnExpansionWhoseActionKeyRanOutTypesNothing) {
  const std::vector<int> keyboards = watchrawpresses(other_);
  if (keyboards.empty()) GTEST_SKIP() << "the server has no keyboard besides XTEST";
  const unsigned shift = XKeysymToKeycode(holder_, XK_Shift_L);
  const unsigned space = XKeysymToKeycode(holder_, XK_space);
  X11Keyboard keyboard;
  keyboard.setactionkeys({vk::kShift});
  UserKeyboard user(keyboards.front());
  ASSERT_TRUE(user.open());
  user.key(shift, true);
  const std::vector<RawPress> presses = rawpresses(other_, shift, 1);
  ASSERT_EQ(presses.size(), 1u);
  user.key(space, true);
  user.key(space, false);
  user.key(shift, false);
  ASSERT_TRUE(keyboardfreesoon()) << "the freeze did not run out";

  const auto expansion = [this, &keyboard] {
    keyboard.holdtyping();
    keyboard.sendkey(vk::kLetterV, true);
    keyboard.sendkey(vk::kLetterV, false);
    keyboard.sendkey(vk::kLetterV, true);
    keyboard.releasetyping();
    keyboard.sendkey(vk::kCtrl, true);  // after the hold: typed either way
    keyboard.flush();
    const bool typed = keystate(other_, XK_Control_L, true) && keydown(other_, XK_v);
    keyboard.sendkey(vk::kLetterV, false);
    keyboard.sendkey(vk::kCtrl, false);
    keyboard.flush();
    return typed;
  };
  EXPECT_FALSE(expansion()) << "typed after the freeze ran out";
  keyboard.actionkeyhandled(shift, presses[0].time);
  EXPECT_TRUE(expansion()) << "the next expansion typed nothing";
  EXPECT_TRUE(keyboardfreesoon());
}

}  // namespace
}  // namespace wl
