#include "platform/x11/xkb_key_translator.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include "platform/x11/x_connection.h"

namespace wl {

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
  if (!display_) return {};
  if (key.down) followkeymapchanges();
  findthirdlevelmodifiers();
  const auto keycode = static_cast<KeyCode>(key.keycode);
  const int group = static_cast<int>(XkbGroupForCoreState(key.state));
  KeysymLookup lookup;
  lookup.basekeysym = static_cast<std::uint32_t>(XkbKeycodeToKeysym(display_, keycode, group, 0));
  unsigned consumed = 0;
  KeySym keysym = NoSymbol;
  if (!XkbLookupKeySym(display_, keycode, key.state, &consumed, &keysym)) return {};
  lookup.keysym = static_cast<std::uint32_t>(keysym);
  lookup.control = (key.state & ~consumed & ControlMask) != 0;
  lookup.thirdlevel = (key.state & consumed & thirdlevelmodifiers_) != 0;
  return translation_.translate(lookup, key.down);
}

}  // namespace wl
