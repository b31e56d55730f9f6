#include "platform/x11/xkb_key_translator.h"

// Qt before Xlib: Xlib's macros clash with Qt's names.
#include <QString>
#include <array>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include "platform/x11/keysym_unicode.h"
#include "platform/x11/x_connection.h"

namespace wl {
namespace {

struct DeadKey {
  KeySym keysym;
  char32_t mark;     // the combining mark it adds
  char32_t spacing;  // what it gives on its own
};

constexpr std::array kDeadKeys = {
    DeadKey{0xfe50, 0x0300, 0x60},  DeadKey{0xfe51, 0x0301, 0xb4},  DeadKey{0xfe52, 0x0302, 0x5e},
    DeadKey{0xfe53, 0x0303, 0x7e},  DeadKey{0xfe54, 0x0304, 0xaf},  DeadKey{0xfe55, 0x0306, 0x2d8},
    DeadKey{0xfe56, 0x0307, 0x2d9}, DeadKey{0xfe57, 0x0308, 0xa8},  DeadKey{0xfe58, 0x030a, 0xb0},
    DeadKey{0xfe59, 0x030b, 0x2dd}, DeadKey{0xfe5a, 0x030c, 0x2c7}, DeadKey{0xfe5b, 0x0327, 0xb8},
    DeadKey{0xfe5c, 0x0328, 0x2db},
};

const DeadKey* deadkey(KeySym keysym) {
  for (const auto& key : kDeadKeys) {
    if (key.keysym == keysym) return &key;
  }
  return nullptr;
}

char16_t unit(char32_t character) {
  return character <= 0xffff ? static_cast<char16_t>(character) : 0;
}

// Ctrl with a letter (or @ [ \ ] ^ _) gives the control codes 1 to 31; with
// any other key it gives no character.
char32_t withcontrol(char32_t character) {
  if (character >= 'a' && character <= 'z') return character - 'a' + 1;
  if (character >= '@' && character <= '_') return character - '@';
  return 0;
}

}  // namespace

XkbKeyTranslator::XkbKeyTranslator() {
  installxerrorhandler();
  int major = XkbMajorVersion;
  int minor = XkbMinorVersion;
  int reason = 0;
  display_ = XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason);
  if (display_) {
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbMapNotifyMask | XkbNewKeyboardNotifyMask,
                    XkbMapNotifyMask | XkbNewKeyboardNotifyMask);
    XSync(display_, False);
  }
}

XkbKeyTranslator::~XkbKeyTranslator() {
  if (display_) XCloseDisplay(display_);
}

int XkbKeyTranslator::connectionfd() const {
  return display_ ? ConnectionNumber(display_) : -1;
}

void XkbKeyTranslator::readevents() {
  if (display_ && XEventsQueued(display_, QueuedAfterReading) > 0) followkeymapchanges();
}

// Xlib refreshes its copy of the keymap when it reads the change events;
// those it has read already are handled here without asking the server.
void XkbKeyTranslator::followkeymapchanges() {
  while (XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    keymapchanged_ = true;
  }
}

// AltGr is ISO_Level3_Shift on today's layouts and Mode_switch on older ones.
// Looked up at the next key, not when told of a change: synthetic keys tell
// of one at every switch between devices, and the keymap is fetched anew.
void XkbKeyTranslator::findthirdlevelmodifiers() {
  if (!keymapchanged_) return;
  keymapchanged_ = false;
  thirdlevelmodifiers_ = XkbKeysymToModifiers(display_, XK_ISO_Level3_Shift) |
                         XkbKeysymToModifiers(display_, XK_Mode_switch);
}

KeyTranslator::Result XkbKeyTranslator::translate(const KeyToTranslate& key) {
  Result result;
  if (!display_) return result;
  if (key.down) followkeymapchanges();
  findthirdlevelmodifiers();
  const auto keycode = static_cast<KeyCode>(key.keycode);
  const int group = static_cast<int>(XkbGroupForCoreState(key.state));
  const KeySym base = XkbKeycodeToKeysym(display_, keycode, group, 0);
  if (const DeadKey* dead = deadkey(base)) {
    result.basecharacter = unit(dead->spacing);
  } else {
    result.basecharacter = unit(keysymcharacter(static_cast<std::uint32_t>(base)));
  }

  unsigned consumed = 0;
  KeySym keysym = NoSymbol;
  if (!XkbLookupKeySym(display_, keycode, key.state, &consumed, &keysym)) return result;
  if (keysym == XK_ISO_Level3_Shift || keysym == XK_Mode_switch) {
    result.thirdlevelkey = true;
    return result;
  }
  if (const DeadKey* dead = deadkey(keysym)) {
    result.deadkey = true;
    if (key.down) {
      pendingmark_ = dead->mark;
      pendingspacing_ = dead->spacing;
    }
    return result;
  }
  char32_t character = keysymcharacter(static_cast<std::uint32_t>(keysym));
  if (character != 0 && (key.state & ~consumed & ControlMask)) character = withcontrol(character);
  result.thirdlevel = character != 0 && (key.state & consumed & thirdlevelmodifiers_) != 0;
  if (character == 0 || !key.down || pendingmark_ == 0) {
    result.character = unit(character);
    return result;
  }
  // A dead key waits: combine, or give the accent and the character both.
  const char32_t mark = pendingmark_;
  const char32_t spacing = pendingspacing_;
  pendingmark_ = 0;
  if (character == ' ') {
    result.character = unit(spacing);
    return result;
  }
  const char32_t pair[2] = {character, mark};
  const QString composed = QString::fromUcs4(pair, 2).normalized(QString::NormalizationForm_C);
  if (composed.size() == 1) {
    result.character = composed.at(0).unicode();
  } else {
    result.character = unit(spacing);
    result.doublekey = true;
  }
  return result;
}

}  // namespace wl
