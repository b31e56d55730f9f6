#include "platform/x11/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <chrono>
#include <thread>

#include "platform/virtual_keys.h"
#include "platform/x11/keysym_unicode.h"

namespace wl {
namespace {

struct KeyOfVk {
  std::uint8_t vk;
  KeySym keysym;
};

constexpr std::array kKeys = {
    KeyOfVk{vk::kBackspace, XK_BackSpace},
    KeyOfVk{vk::kTab, XK_Tab},
    KeyOfVk{vk::kEnter, XK_Return},
    KeyOfVk{vk::kShift, XK_Shift_L},
    KeyOfVk{vk::kCtrl, XK_Control_L},
    KeyOfVk{vk::kAlt, XK_Alt_L},
    KeyOfVk{vk::kEscape, XK_Escape},
    KeyOfVk{vk::kSpace, XK_space},
    KeyOfVk{vk::kEnd, XK_End},
    KeyOfVk{vk::kHome, XK_Home},
    KeyOfVk{vk::kLeft, XK_Left},
    KeyOfVk{vk::kUp, XK_Up},
    KeyOfVk{vk::kRight, XK_Right},
    KeyOfVk{vk::kDown, XK_Down},
    KeyOfVk{vk::kInsert, XK_Insert},
    KeyOfVk{vk::kDelete, XK_Delete},
    KeyOfVk{vk::kLeftShift, XK_Shift_L},
    KeyOfVk{vk::kRightShift, XK_Shift_R},
    KeyOfVk{vk::kLeftCtrl, XK_Control_L},
    KeyOfVk{vk::kRightCtrl, XK_Control_R},
    KeyOfVk{vk::kLeftAlt, XK_Alt_L},
    KeyOfVk{vk::kRightAlt, XK_Alt_R},
};

}  // namespace

unsigned long virtualkeysym(std::uint8_t code) {
  for (const auto& key : kKeys) {
    if (key.vk == code) return key.keysym;
  }
  if (code >= vk::kLetterA && code < vk::kLetterA + 26) return XK_a + (code - vk::kLetterA);
  if (code >= vk::kDigit0 && code < vk::kDigit0 + 10) return XK_0 + (code - vk::kDigit0);
  if (code >= vk::kF1 && code <= vk::kF12) return XK_F1 + (code - vk::kF1);
  return NoSymbol;
}

void X11Keyboard::fake(unsigned keycode, bool down) {
  if (!x_.connected() || keycode == 0) return;
  XTestFakeKeyEvent(x_.display(), keycode, down ? True : False, CurrentTime);
  XFlush(x_.display());
}

void X11Keyboard::sendkey(std::uint8_t vk, bool down) {
  if (!x_.connected()) return;
  const KeySym keysym = virtualkeysym(vk);
  if (keysym != NoSymbol) fake(XKeysymToKeycode(x_.display(), keysym), down);
}

// The server drops the press of a key that another keyboard holds down: a
// letter forwarded while the user still holds its key waits (briefly) for
// the key to come up.
void X11Keyboard::waitforrelease(unsigned keycode) {
  constexpr int kPollMs = 5;
  constexpr int kLongestMs = 500;
  for (int waited = 0; waited < kLongestMs; waited += kPollMs) {
    char keys[32] = {};
    XQueryKeymap(x_.display(), keys);
    if ((keys[keycode / 8] & (1 << (keycode % 8))) == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

void X11Keyboard::typecharacter(char32_t character) {
  if (!x_.connected()) return;
  const KeySym keysym = characterkeysym(character);
  const KeyCode keycode = XKeysymToKeycode(x_.display(), keysym);
  if (keycode == 0) return;
  waitforrelease(keycode);
  XkbStateRec state{};
  XkbGetState(x_.display(), XkbUseCoreKbd, &state);
  // Shift when the character sits on the shifted level of its key.
  const bool shifted = XkbKeycodeToKeysym(x_.display(), keycode, state.group, 0) != keysym &&
                       XkbKeycodeToKeysym(x_.display(), keycode, state.group, 1) == keysym;
  const KeyCode shift = XKeysymToKeycode(x_.display(), XK_Shift_L);
  if (shifted) fake(shift, true);
  fake(keycode, true);
  fake(keycode, false);
  if (shifted) fake(shift, false);
}

// Every key of the Shift, Lock-free Control, Alt and AltGr modifiers that is
// down now is let go of.
void X11Keyboard::releaseheldmodifiers() {
  if (!x_.connected()) return;
  char keys[32] = {};
  XQueryKeymap(x_.display(), keys);
  XModifierKeymap* map = XGetModifierMapping(x_.display());
  if (!map) return;
  const int held[] = {ShiftMapIndex, ControlMapIndex, Mod1MapIndex, Mod5MapIndex};
  for (int modifier : held) {
    for (int i = 0; i < map->max_keypermod; ++i) {
      const KeyCode keycode = map->modifiermap[modifier * map->max_keypermod + i];
      if (keycode != 0 && (keys[keycode / 8] & (1 << (keycode % 8)))) fake(keycode, false);
    }
  }
  XFreeModifiermap(map);
}

}  // namespace wl
