#pragma once
// The desktop as an IBus engine sees it: the keys of every text field that
// uses IBus come through the program's engine (IbusSession), and text goes
// back through its commit. Everything else (the windows, the clipboard,
// the shell, the timers) comes from the backend of the desktop the
// program's windows live on, X11 or Wayland; where that knows no window
// list (GNOME's Wayland session), the focused input context stands in for
// the active window and its client names the program.

#include <memory>
#include <string>

#include "platform/desktop_backend.h"
#include "platform/ibus/ibus_keyboard.h"
#include "platform/ibus/ibus_session.h"
#include "platform/typing/captured_symbols_translator.h"
#include "platform/typing/input_method_key_capture.h"
#include "platform/typing/text_field_watch.h"

namespace wl {

// What the user is asked to do while IBus uses the input source `inuse`.
std::string inputsourcestep(const std::string& inuse);

class IbusBackend : public DesktopBackend {
 public:
  // `desktop` answers for the windows; `windowsknown`: it has a window list;
  // `typeskeys`: its keyboard types into any field (X11).
  IbusBackend(std::unique_ptr<DesktopBackend> desktop, bool windowsknown, bool typeskeys);

  // Offers the engine to the IBus daemon; what kept it from that is told
  // by typingunwatched().
  void open();
  std::string typingunwatched() const override { return session_.failure(); }
  std::string typingsetupstep() const override;
  std::optional<TextCaret> textcaret() const override;
  bool seespointer() const override { return desktop_->seespointer(); }

  Desktop desktop(OwnWindows& own) override;
  WindowSystem& windows() override;
  ProcessInfo& processes() override { return desktop_->processes(); }
  KeyTranslator& translator() override { return translator_; }
  KeyCapture& keycapture() override { return keycapture_; }
  MouseCapture& mousecapture() override { return fieldwatch_; }
  DataProtection& protection() override { return desktop_->protection(); }
  Autostart& autostart() override { return desktop_->autostart(); }
  bool isdesktoporpanel(WindowHandle window) override { return desktop_->isdesktoporpanel(window); }
  void flushwindowsystem() override { desktop_->flushwindowsystem(); }
  std::vector<WindowHandle> taskbarwindows() override { return desktop_->taskbarwindows(); }
  void endondisplayloss(std::function<bool()> savesettings) override {
    desktop_->endondisplayloss(std::move(savesettings));
  }
  GlobalKey* globalkey() override { return desktop_->globalkey(); }

 private:
  std::unique_ptr<DesktopBackend> desktop_;
  bool windowsknown_;
  IbusSession session_;  // made after the desktop, gone before it
  InputMethodKeyCapture keycapture_{session_};
  CapturedSymbolsTranslator translator_{keycapture_};
  bool typeskeys_;
  std::unique_ptr<IbusKeyboard> keyboard_;  // made with the desktop's own keyboard
  TextFieldWatch fieldwatch_{session_};
  ClientNamedWindows namedwindows_{desktop_->windows(), session_.fields()};
};

}  // namespace wl
