#include "platform/x11/key_hold.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

#include <algorithm>

#include "base/timeline.h"
#include "platform/linux/own_keys.h"
#include "platform/x11/xinput_devices.h"

namespace wl {
namespace {

// Server times wrap around.
bool notbefore(std::uint32_t time, std::uint32_t reference) {
  return static_cast<std::int32_t>(time - reference) >= 0;
}

struct KeyEventMask {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  explicit KeyEventMask(int deviceid) {
    XISetMask(bits, XI_KeyPress);
    XISetMask(bits, XI_KeyRelease);
    mask.deviceid = deviceid;
  }
};

XIGrabModifiers anymodifier() {
  return {static_cast<int>(XIAnyModifier), 0};
}

}  // namespace

KeyHold::KeyHold(Display* display) : display_(display) {
  if (!display_) return;
  const std::optional<int> opcode = xinput2opcode(display_);
  if (!opcode) {
    display_ = nullptr;
    return;
  }
  xiopcode_ = *opcode;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_HierarchyChanged);
  XIEventMask hierarchy{XIAllDevices, sizeof bits, bits};
  XISelectEvents(display_, DefaultRootWindow(display_), &hierarchy, 1);
  finddevices();
}

KeyHold::~KeyHold() {
  setactionkeycodes({});
  closeuserkeyboard();
}

// The master keyboard, and the XTEST devices, whose keys no engine sees.
// Device ids may have been reused: the user's keyboard is learnt again.
void KeyHold::finddevices() {
  closeuserkeyboard();
  userdevice_ = -1;
  keyboard_ = -1;
  xtestdevices_.clear();
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
  for (int i = 0; i < count; ++i) {
    const XIDeviceInfo& device = devices[i];
    if (device.use == XIMasterKeyboard && keyboard_ < 0) keyboard_ = device.deviceid;
    const bool slave = device.use == XISlaveKeyboard || device.use == XISlavePointer;
    if (slave && isxtestdevice(display_, device.deviceid)) {
      xtestdevices_.push_back(device.deviceid);
    }
  }
  if (devices) XIFreeDeviceInfo(devices);
}

bool KeyHold::isxtest(int deviceid) const {
  return std::find(xtestdevices_.begin(), xtestdevices_.end(), deviceid) != xtestdevices_.end();
}

void KeyHold::openuserkeyboard() {
  if (userdevice_ == openeddevice_) return;
  closeuserkeyboard();
  // Null when the device has gone: the keys then go through XTEST.
  userkeyboard_ = XOpenDevice(display_, static_cast<XID>(userdevice_));
  openeddevice_ = userdevice_;
}

void KeyHold::closeuserkeyboard() {
  if (userkeyboard_ && display_) XCloseDevice(display_, static_cast<XDevice*>(userkeyboard_));
  userkeyboard_ = nullptr;
  openeddevice_ = -1;
}

void KeyHold::retype(std::uint32_t keycode, bool down) {
  letinputthrough(keycode, down);
  XTestFakeKeyEvent(display_, keycode, down ? True : False, CurrentTime);
}

void KeyHold::type(std::uint32_t keycode, bool down, bool owned) {
  if (!display_) return;
  letinputthrough(keycode, down);
  if (userkeyboard_ && openeddevice_ == userdevice_) {
    if (owned) ownkeys().note(keycode, down, lastusertime_);
    XTestFakeDeviceKeyEvent(display_, static_cast<XDevice*>(userkeyboard_), keycode,
                            down ? True : False, nullptr, 0, CurrentTime);
  } else {
    XTestFakeKeyEvent(display_, keycode, down ? True : False, CurrentTime);
  }
}

void KeyHold::setactionkeycodes(std::vector<std::uint32_t> keycodes) {
  if (!display_) return;
  if (keycodes.empty()) {
    ranout_.clear();  // no engine will be done with them
    if (mode_ == Mode::frozen) letfrozengo();
    if (mode_ != Mode::idle) releaseall();
  }
  if (!passivelifted_) ungrabpassive();
  actionkeycodes_ = std::move(keycodes);
  if (!passivelifted_) grabpassive();
  XFlush(display_);
}

void KeyHold::grabpassive() {
  if (keyboard_ < 0) return;
  KeyEventMask events(keyboard_);
  for (std::uint32_t keycode : actionkeycodes_) {
    XIGrabModifiers modifiers = anymodifier();
    // Another program's grab of the key leaves it without a hold.
    if (XIGrabKeycode(display_, keyboard_, static_cast<int>(keycode), DefaultRootWindow(display_),
                      XIGrabModeSync, XIGrabModeAsync, False, &events.mask, 1, &modifiers) == 0 &&
        modifiers.status == 0) {
      grabbed_.push_back(keycode);
    }
  }
}

void KeyHold::ungrabpassive() {
  for (std::uint32_t keycode : grabbed_) {
    XIGrabModifiers modifiers = anymodifier();
    XIUngrabKeycode(display_, keyboard_, static_cast<int>(keycode), DefaultRootWindow(display_), 1,
                    &modifiers);
  }
  grabbed_.clear();
}

bool KeyHold::grabactive() {
  if (keyboard_ < 0) return false;
  KeyEventMask events(keyboard_);
  return XIGrabDevice(display_, keyboard_, DefaultRootWindow(display_), CurrentTime, None,
                      XIGrabModeAsync, XIGrabModeAsync, False, &events.mask) == GrabSuccess;
}

// The action key goes on to its window as if it had never been grabbed, and
// what was typed after it follows.
void KeyHold::letfrozengo() {
  XIAllowEvents(display_, keyboard_, XIReplayDevice, CurrentTime);
  XFlush(display_);
  kept_.clear();
  mode_ = Mode::idle;
}

void KeyHold::readevents() {
  if (!display_) return;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    XGenericEventCookie* cookie = &event.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != xiopcode_) {
      if (other_) other_(event);
      continue;
    }
    if (!XGetEventData(display_, cookie)) continue;
    if (cookie->evtype == XI_HierarchyChanged) {
      finddevices();
    } else if (cookie->evtype == XI_KeyPress || cookie->evtype == XI_KeyRelease) {
      const auto* key = static_cast<const XIDeviceEvent*>(cookie->data);
      const bool synthetic = isxtest(key->sourceid);
      const auto time = static_cast<std::uint32_t>(key->time);
      if (!synthetic) {
        userdevice_ = key->sourceid;
        lastusertime_ = time;
      }
      handlekey(
          {static_cast<std::uint32_t>(key->detail), cookie->evtype == XI_KeyPress, time, synthetic},
          cookie->serial);
    }
    XFreeEventData(display_, cookie);
  }
}

void KeyHold::handlekey(const Key& key, unsigned long serial) {
  if (mode_ != Mode::idle) {
    // Typed behind an action key: the rest of a burst may be on its way.
    if (key.down && !key.synthetic) lastpress_ = Clock::now();
    kept_.push_back(key);
    return;
  }
  // A key that reached the last hold just before it ended goes on at once:
  // late, but not lost.
  if (serial < heldthrough_ || !key.down || !isaction(key)) {
    if (!key.synthetic) retype(key.keycode, key.down);
    return;
  }
  // Only a passive grab sends keys now: an action key froze the keyboard.
  kept_.assign(1, key);
  mode_ = Mode::frozen;
  since_ = Clock::now();
}

bool KeyHold::isaction(const Key& key) const {
  return key.down && !key.synthetic &&
         std::find(actionkeycodes_.begin(), actionkeycodes_.end(), key.keycode) !=
             actionkeycodes_.end();
}

bool KeyHold::pending(std::uint32_t keycode, std::uint32_t time) const {
  return !kept_.empty() && kept_.front().keycode == keycode && notbefore(time, kept_.front().time);
}

void KeyHold::actionkeyhandled(std::uint32_t keycode, std::uint32_t time) {
  if (!display_) return;
  if (std::find(actionkeycodes_.begin(), actionkeycodes_.end(), keycode) == actionkeycodes_.end()) {
    return;
  }
  ranout_.handled(time);
  if (expansionkey_ && expansionkey_->keycode == keycode && expansionkey_->time == time) {
    expansionkey_.reset();
    return;
  }
  readfreeze();
  if (mode_ == Mode::frozen && pending(keycode, time)) {
    letfrozengo();
  } else if (mode_ == Mode::keeping && pending(keycode, time)) {
    firsthandled_ = true;
    flushkept();
  }
}

// The key capture may report an action key before its freeze is read here.
// The freeze has mostly come already; only without it the server is asked.
void KeyHold::readfreeze() {
  if (mode_ == Mode::idle) readevents();
  if (mode_ == Mode::idle) {
    XSync(display_, False);
    readevents();
  }
}

bool KeyHold::hold() {
  if (!display_) return true;
  endinput();
  late_ = ranout_.late(Clock::now());
  if (late_) {
    timelinemark("hold too late");
    return false;
  }
  // Read as a press behind the hold, the action key's freeze would be kept
  // and make the gap wait for the rest of a burst.
  readfreeze();
  switch (mode_) {
    case Mode::frozen:
      // Made active, the grab outlives the action key's release.
      if (!grabactive()) {
        letfrozengo();
        return true;
      }
      XIAllowEvents(display_, keyboard_, XIAsyncDevice, CurrentTime);
      firsthandled_ = true;
      expansionkey_ = kept_.front();
      break;
    case Mode::idle:
      if (!grabactive()) return true;  // another program holds the keyboard
      kept_.clear();
      firsthandled_ = false;
      break;
    case Mode::keeping:
      firsthandled_ = true;
      expansionkey_ = kept_.front();
      break;
    case Mode::holding:
      return true;
  }
  XFlush(display_);
  mode_ = Mode::holding;
  since_ = Clock::now();
  return true;
}

void KeyHold::release() {
  late_ = false;
  if (!display_ || mode_ != Mode::holding) return;
  flushkept();
}

void KeyHold::settle() {
  const auto start = Clock::now();
  while (true) {
    readevents();
    const auto now = Clock::now();
    if (now - lastpress_ >= kSettle || now - start >= kSettleLimit) {
      if (now != start) timelinemark("typing settled");
      return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(lastpress_ + kSettle - now);
    pollfd readable{ConnectionNumber(display_), POLLIN, 0};
    poll(&readable, 1, static_cast<int>(wait.count()));
  }
}

void KeyHold::letinputthrough(std::uint32_t keycode, bool down) {
  if (!display_ || mode_ == Mode::frozen) return;
  const bool held = mode_ == Mode::holding || mode_ == Mode::keeping;
  if (!gap_) {
    if (held) settle();
    if (userdevice_ >= 0) openuserkeyboard();
    if (held) {
      heldthrough_ = NextRequest(display_);
      XIUngrabDevice(display_, keyboard_, CurrentTime);
    }
    gap_ = true;
  }
  // A press of an action key of this program's own must not freeze the
  // keyboard: those grabs are lifted too.
  if (down && !passivelifted_ &&
      std::find(grabbed_.begin(), grabbed_.end(), keycode) != grabbed_.end()) {
    ungrabpassive();
    passivelifted_ = true;
  }
}

void KeyHold::endinput() {
  if (!display_ || !gap_) return;
  gap_ = false;
  timelinemark("keys sent");
  if (mode_ == Mode::holding || mode_ == Mode::keeping) {
    if (grabactive()) {
      notereleasesinthegap();
    } else {
      // Another program took the keyboard in the gap: what was kept goes out.
      replay(kept_.size());
      kept_.clear();
      mode_ = Mode::idle;
    }
  }
  if (passivelifted_) {
    passivelifted_ = false;
    grabpassive();
  }
  XFlush(display_);
}

void KeyHold::flushkept() {
  // Keys that reached the grab before the gap opens are kept too.
  XSync(display_, False);
  readevents();
  // Keys that come while the gap waits for the user's burst to settle are
  // kept behind the ones counted: they go out too, unless an action key
  // press comes first. Once the gap is open, no key is kept any more.
  do {
    const auto from = kept_.begin() + (firsthandled_ && !kept_.empty() ? 1 : 0);
    const auto next =
        std::find_if(from, kept_.end(), [this](const Key& key) { return isaction(key); });
    const auto count = static_cast<std::size_t>(next - kept_.begin());
    replay(count);
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(count));
    firsthandled_ = false;
  } while (!kept_.empty() && !isaction(kept_.front()));
  if (kept_.empty()) {
    becomeidle();
  } else {
    mode_ = Mode::keeping;
  }
  since_ = Clock::now();
  endinput();
  timelinemark("typing released");
}

void KeyHold::releaseall() {
  XSync(display_, False);
  readevents();
  replay(kept_.size());
  kept_.clear();
  becomeidle();
  endinput();
}

// Nothing may be held any more: the active grab ends here unless a gap has
// lifted it already. (Without kept keys to type, no gap opens before this.)
void KeyHold::becomeidle() {
  if ((mode_ == Mode::holding || mode_ == Mode::keeping) && !gap_) {
    XIUngrabDevice(display_, keyboard_, CurrentTime);
    XFlush(display_);
  }
  mode_ = Mode::idle;
}

// The kept presses whose release has not been kept.
std::vector<std::uint32_t> KeyHold::keptdown(std::size_t count) const {
  std::vector<std::uint32_t> down;
  for (std::size_t i = 0; i < count && i < kept_.size(); ++i) {
    const Key& key = kept_[i];
    std::erase(down, key.keycode);
    if (key.down) down.push_back(key.keycode);
  }
  return down;
}

// A release that went by while the gap was open is kept where it happened:
// the key was down when the gap opened and is up now.
void KeyHold::notereleasesinthegap() {
  const std::vector<std::uint32_t> open = keptdown(kept_.size());
  if (open.empty()) return;
  char keys[32] = {};
  XQueryKeymap(display_, keys);
  for (std::uint32_t keycode : open) {
    if (!((keys[keycode / 8] >> (keycode % 8)) & 1)) kept_.push_back({keycode, false, 0, false});
  }
}

void KeyHold::replay(std::size_t count) {
  count = std::min(count, kept_.size());
  if (count == 0) return;
  // Asked before the gap opens: which keys are down now.
  char keys[32] = {};
  XQueryKeymap(display_, keys);
  for (std::size_t i = 0; i < count; ++i) retype(kept_[i].keycode, kept_[i].down);
  // No key stays down that is up on the keyboard and will not come up later.
  const std::vector<std::uint32_t> later = keptdown(kept_.size());
  for (std::uint32_t keycode : keptdown(count)) {
    const bool comesup = std::find(later.begin(), later.end(), keycode) == later.end();
    if (!comesup && !((keys[keycode / 8] >> (keycode % 8)) & 1)) {
      retype(keycode, false);
    }
  }
}

KeyHold::Clock::time_point KeyHold::deadline() const {
  switch (mode_) {
    case Mode::frozen:
    case Mode::keeping:
      return since_ + kFreezeLimit;
    case Mode::holding:
      return since_ + kHoldLimit;
    case Mode::idle:
      break;
  }
  return Clock::time_point::max();
}

void KeyHold::expire(Clock::time_point now) {
  if (!display_ || now < deadline()) return;
  if (mode_ != Mode::holding && !kept_.empty() && isaction(kept_.front())) {
    timelinemark("action key ran out");
    ranout_.add(kept_.front().time, now);
  }
  if (mode_ == Mode::frozen) {
    letfrozengo();
    return;
  }
  // Nobody will decide on what was kept: it all goes out.
  releaseall();
}

}  // namespace wl
