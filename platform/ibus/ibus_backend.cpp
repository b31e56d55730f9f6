/*
 * Joins an IBus session, which sees keys and commits text, with the desktop's own backend, which
 * supplies the rest. desktop() passes the inner backend's services on but puts the IBus keyboard
 * and the window system chosen by windows() in their place. The setup step and the caret are read
 * from the session's state at each call.
 */
#include "platform/ibus/ibus_backend.h"

namespace wl {

IbusBackend::IbusBackend(std::unique_ptr<DesktopBackend> desktop, bool windowsknown, bool typeskeys)
    : desktop_(std::move(desktop)), windowsknown_(windowsknown), typeskeys_(typeskeys) {}

void IbusBackend::open() {
  // The text can be dropped here because the session keeps its own copy for failure().
  std::string why;
  session_.open(why);
}

std::string inputsourcestep(const std::string& inuse) {
  return "Wordloom is not the input source in use (IBus uses \"" + inuse +
         "\"), so it sees nothing you type.\n\nChoose \"Wordloom\" as your input source: in "
         "GNOME, add it under Settings, Keyboard, Input Sources (\"+\", then \"Other\") and "
         "select it in the top bar; elsewhere run \"ibus engine wordloom\".\n\nOnly one input "
         "source is active at a time: while Wordloom is selected, an input method for Chinese, "
         "Japanese or another language is not, and the other way round.";
}

std::string IbusBackend::typingsetupstep() const {
  // Without a connection the failure is told by typingunwatched(), not as a setup step.
  if (!session_.ready()) return {};
  const std::string other = session_.otherengine();
  return other.empty() ? std::string() : inputsourcestep(other);
}

// A client that knows no screen coordinates (a Wayland program) tells a
// caret of no height, or none.
std::optional<TextCaret> IbusBackend::textcaret() const {
  const std::optional<IbusField::Rect> caret = session_.fields().focusedcaret();
  if (!caret || caret->height <= 0) return std::nullopt;
  return TextCaret{caret->x, caret->y, caret->height};
}

Desktop IbusBackend::desktop(OwnWindows& own) {
  const Desktop inner = desktop_->desktop(own);
  // Each call replaces keyboard_, so a Desktop handed out by an earlier call must no longer be
  // used.
  keyboard_ = std::make_unique<IbusKeyboard>(session_, typeskeys_ ? &inner.keyboard : nullptr);
  return Desktop{*keyboard_,  inner.clipboard, windows(),        inner.processes, inner.shell,
                 inner.clock, inner.timers,    inner.ownwindows, inner.fetches};
}

WindowSystem& IbusBackend::windows() {
  if (windowsknown_) return namedwindows_;
  return session_.fields();
}

}  // namespace wl
