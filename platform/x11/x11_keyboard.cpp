#include "platform/x11/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <utility>

#include "base/key_table.h"
#include "platform/keysyms/keysym_unicode.h"
#include "platform/x11/key_hold.h"

namespace wl {
namespace {

// How long the keys of a batch wait for what they wait for (waitfor).
constexpr auto kWaitLimit = std::chrono::seconds(2);

// The key codes whose first keysym is one of `keysyms` and that the keyboard
// does not autorepeat (the per-key setting, whether autorepeat is on or not).
std::vector<std::uint32_t> nonrepeatingkeycodes(Display* display,
                                                const std::vector<KeySym>& keysyms) {
  std::vector<std::uint32_t> keycodes;
  XkbDescPtr keyboard = XkbAllocKeyboard();
  if (!keyboard) return keycodes;
  const bool controls =
      XkbGetControls(display, XkbPerKeyRepeatMask, keyboard) == Success && keyboard->ctrls;
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display, &first, &last);
  for (int keycode = first; keycode <= last; ++keycode) {
    const KeySym keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0);
    if (std::find(keysyms.begin(), keysyms.end(), keysym) == keysyms.end()) continue;
    const bool repeats =
        controls && ((keyboard->ctrls->per_key_repeat[keycode / 8] >> (keycode % 8)) & 1);
    if (!repeats) keycodes.push_back(static_cast<std::uint32_t>(keycode));
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return keycodes;
}

}  // namespace

X11Keyboard::X11Keyboard() {
  if (!worker_.connected()) return;
  Display* display = worker_.display();
  int opcode = 0;
  int error = 0;
  int major = XkbMajorVersion;
  int minor = XkbMinorVersion;
  // Another keymap, or other keys that repeat. The keyboard switches that
  // every synthetic key makes say so too: the action keys are looked up
  // again only once nothing is held.
  if (XkbQueryExtension(display, &opcode, &xkbevent_, &error, &major, &minor)) {
    const unsigned changes = XkbMapNotifyMask | XkbNewKeyboardNotifyMask | XkbControlsNotifyMask;
    XkbSelectEvents(display, XkbUseCoreKbd, changes, changes);
  }
  hold_ = std::make_unique<KeyHold>(display);
  hold_->setotherevents([this](XEvent& event) { otherevent(event); });
  worker_.start(handlers());
}

X11Keyboard::~X11Keyboard() {
  worker_.stop();
}

// Each wake-up carries out every call waiting, with one gap in the grabs for
// all the keys among them.
XWorker::Handlers X11Keyboard::handlers() {
  XWorker::Handlers handlers;
  handlers.readevents = [this] { hold_->readevents(); };
  handlers.jobsdone = [this] { hold_->endinput(); };
  handlers.beforewait = [this] {
    if (keymapchanged_ && hold_->idle()) followactionkeys();
  };
  handlers.deadline = [this] { return hold_->deadline(); };
  handlers.woken = [this](XWorker::Clock::time_point now) { hold_->expire(now); };
  // The server has ended every grab with the display.
  handlers.lost = [this] { hold_->forgetdisplay(); };
  handlers.stopping = [this] {
    hold_->setactionkeycodes({});  // no grab outlives the program's keyboard
    XSync(worker_.display(), False);
  };
  return handlers;
}

void X11Keyboard::post(std::function<void()> job) {
  if (batch_.open()) {
    batch_.add(std::move(job));
  } else {
    worker_.post(std::move(job));
  }
}

void X11Keyboard::beginbatch() {
  batch_.begin();
}

void X11Keyboard::endbatch() noexcept {
  try {
    if (std::exchange(waitinbatch_, false)) batch_.add([this] { refusing_ = false; });
    if (auto jobs = batch_.end()) worker_.post(std::move(jobs));
  } catch (...) {
    // Without memory for the call the keys are lost, as a failed post loses them.
  }
}

// The wait is this thread's: the keys go out as soon as the clipboard's
// thread says so, without a trip through the caller's. No gap stays open
// meanwhile.
bool X11Keyboard::waitfor(const std::shared_future<bool>& ready) {
  post([this, ready] {
    hold_->endinput();
    refusing_ = ready.wait_for(kWaitLimit) != std::future_status::ready || !passes(ready);
  });
  if (batch_.open()) {
    waitinbatch_ = true;
  } else {
    post([this] { refusing_ = false; });
  }
  return true;
}

void X11Keyboard::flush() {
  worker_.flush();
}

void X11Keyboard::otherevent(XEvent& event) {
  if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
  if (event.type == MappingNotify || event.type == xkbevent_) {
    keymapchanged_ = true;
    modifiersknown_ = false;
  }
}

const std::vector<unsigned>& X11Keyboard::modifierkeycodes() {
  if (modifiersknown_) return modifierkeycodes_;
  modifierkeycodes_.clear();
  XModifierKeymap* map = XGetModifierMapping(worker_.display());
  if (!map) return modifierkeycodes_;
  const int held[] = {ShiftMapIndex, ControlMapIndex, Mod1MapIndex, Mod5MapIndex};
  for (int modifier : held) {
    for (int i = 0; i < map->max_keypermod; ++i) {
      const KeyCode keycode = map->modifiermap[modifier * map->max_keypermod + i];
      if (keycode != 0) modifierkeycodes_.push_back(keycode);
    }
  }
  XFreeModifiermap(map);
  modifiersknown_ = true;
  return modifierkeycodes_;
}

void X11Keyboard::followactionkeys() {
  keymapchanged_ = false;
  std::vector<KeySym> keysyms;
  for (std::uint8_t vk : actionvks_) {
    if (const KeySym keysym = keysymofvirtualkey(vk); keysym != NoSymbol) keysyms.push_back(keysym);
  }
  std::vector<std::uint32_t> keycodes = nonrepeatingkeycodes(worker_.display(), keysyms);
  if (keycodes == hold_->actionkeycodes()) return;
  std::array<std::uint64_t, 4> bits{};
  for (std::uint32_t keycode : keycodes) {
    if (keycode < 256) bits[keycode / 64] |= std::uint64_t{1} << (keycode % 64);
  }
  for (std::size_t i = 0; i < bits.size(); ++i) actionkeycodes_[i] = bits[i];
  hold_->setactionkeycodes(std::move(keycodes));
}

void X11Keyboard::setactionkeys(std::vector<std::uint8_t> vks) {
  post([this, vks = std::move(vks)] {
    actionvks_ = vks;
    followactionkeys();
  });
  flush();  // the grabs are in force when key capture reports keys
}

void X11Keyboard::actionkeyhandled(std::uint32_t keycode, std::uint32_t time) {
  if (keycode >= 256 || !((actionkeycodes_[keycode / 64] >> (keycode % 64)) & 1)) return;
  post([this, keycode, time] { hold_->actionkeyhandled(keycode, time); });
}

void X11Keyboard::holdtyping() {
  post([this] { hold_->hold(); });
}

void X11Keyboard::releasetyping() noexcept {
  try {
    post([this] { hold_->release(); });
  } catch (...) {
    // Without memory for the call the hold ends by its own limit.
  }
}

// Too late to hold, the expansion types nothing: the user's keys behind its
// action key have reached the window, and the erase would take them.
void X11Keyboard::fake(unsigned keycode, bool down, bool owned) {
  if (keycode != 0 && !refusing_ && !hold_->late()) hold_->type(keycode, down, owned);
}

void X11Keyboard::sendkey(std::uint8_t vk, bool down) {
  post([this, vk, down] {
    const KeySym keysym = keysymofvirtualkey(vk);
    if (keysym != NoSymbol) fake(XKeysymToKeycode(worker_.display(), keysym), down);
  });
}

// One job: the press and the release go to the server in one batch.
void X11Keyboard::tapkey(std::uint8_t vk) {
  post([this, vk] {
    const KeySym keysym = keysymofvirtualkey(vk);
    if (keysym == NoSymbol) return;
    const unsigned keycode = XKeysymToKeycode(worker_.display(), keysym);
    fake(keycode, true);
    fake(keycode, false);
  });
}

// The server drops the press of a key that another keyboard holds down: a
// letter forwarded while the user still holds its key waits (briefly) for
// the key to come up.
void X11Keyboard::waitforrelease(unsigned keycode) {
  constexpr int kPollMs = 5;
  constexpr int kLongestMs = 500;
  for (int waited = 0; waited < kLongestMs; waited += kPollMs) {
    char keys[32] = {};
    XQueryKeymap(worker_.display(), keys);
    if ((keys[keycode / 8] & (1 << (keycode % 8))) == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

void X11Keyboard::typecharacter(char32_t character) {
  post([this, character] {
    hold_->endinput();  // no gap stays open while the server is asked
    Display* display = worker_.display();
    const KeySym keysym = characterkeysym(character);
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    if (keycode == 0) return;
    waitforrelease(keycode);
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    // Shift when the character sits on the shifted level of its key.
    const bool shifted = XkbKeycodeToKeysym(display, keycode, state.group, 0) != keysym &&
                         XkbKeycodeToKeysym(display, keycode, state.group, 1) == keysym;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted) fake(shift, true);
    fake(keycode, true);
    fake(keycode, false);
    if (shifted) fake(shift, false);
  });
}

// Every key of the Shift, Lock-free Control, Alt and AltGr modifiers that is
// down now is let go of.
void X11Keyboard::releaseheldmodifiers() {
  post([this] {
    hold_->endinput();  // no gap stays open while the server is asked
    const std::vector<unsigned>& modifiers = modifierkeycodes();
    char keys[32] = {};
    XQueryKeymap(worker_.display(), keys);
    for (unsigned keycode : modifiers) {
      // The user's own release, sooner: their keyboard will not send it.
      if (keys[keycode / 8] & (1 << (keycode % 8))) fake(keycode, false, false);
    }
  });
}

}  // namespace wl
