#pragma once
// The program's desktop on the recording fake, for the window tests and the
// screenshots: no X display, a virtual clock. The key file, the start-up
// entries and the hook libraries are those of the test's own program folder,
// so that nothing of the user's own desktop is read or changed.

#include "platform/desktop_backend.h"
#include "platform/fake/fake_desktop.h"
#include "platform/linux/keyboard_hook_library.h"
#include "platform/linux/mouse_hook_client.h"
#include "platform/sodium/sodium_data_protection.h"
#include "platform/xdg/xdg_autostart.h"
#include "tests/gui/program_folder.h"

namespace wl::test {

class NoTranslation : public KeyTranslator {
 public:
  Result translate(const KeyToTranslate&) override { return {}; }
};

class FakeBackend : public DesktopBackend {
 public:
  explicit FakeBackend(const ProgramFolder& folder)
      : keycapture_(folder.path() / kKeyboardHookFile),
        mousehook_(folder.path()),
        protection_(folder.keyfile()),
        autostart_(folder.autostartfolder()) {}

  Desktop desktop(OwnWindows& own) override {
    Desktop bundle = fake.desktop();
    return Desktop{bundle.keyboard, bundle.clipboard, bundle.windows, bundle.processes,
                   bundle.shell,    bundle.clock,     bundle.timers,  own,
                   bundle.fetches};
  }
  WindowSystem& windows() override { return fake; }
  ProcessInfo& processes() override { return fake; }
  KeyTranslator& translator() override { return translator_; }
  KeyCapture& keycapture() override { return keycapture_; }
  MouseCapture& mousecapture() override { return mousehook_; }
  DataProtection& protection() override { return protection_; }
  Autostart& autostart() override { return autostart_; }
  bool isdesktoporpanel(WindowHandle) override { return false; }
  std::vector<WindowHandle> taskbarwindows() override { return taskbar; }
  std::string typingunwatched() const override { return unwatched; }
  bool seespointer() const override { return pointerseen; }

  FakeDesktop fake;
  // The task bar's windows; give each a program with `fake.focus`.
  std::vector<WindowHandle> taskbar;
  // What the desktop lacks for watching typing; empty when it lacks nothing.
  std::string unwatched;
  bool pointerseen = true;

 private:
  NoTranslation translator_;
  KeyboardHookLibrary keycapture_;
  MouseHookClient mousehook_;
  SodiumDataProtection protection_;
  XdgAutostart autostart_;
};

}  // namespace wl::test
