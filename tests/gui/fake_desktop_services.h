#pragma once
// The program's desktop services on the recording fake, for the window tests
// and the screenshots: no X display, a virtual clock.

#include "app/desktop_services.h"
#include "platform/fake/fake_desktop.h"

namespace wl::test {

class NoTranslation : public KeyTranslator {
 public:
  Result translate(const KeyToTranslate&) override { return {}; }
};

class FakeDesktopServices : public DesktopServices {
 public:
  Desktop desktop(OwnWindows& own) override {
    Desktop bundle = fake.desktop();
    return Desktop{bundle.keyboard, bundle.clipboard, bundle.windows, bundle.processes,
                   bundle.shell,    bundle.clock,     bundle.timers,  own,
                   bundle.fetches};
  }
  WindowSystem& windows() override { return fake; }
  ProcessInfo& processes() override { return fake; }
  KeyTranslator& translator() override { return translator_; }
  bool isdesktoporpanel(WindowHandle) override { return false; }
  std::vector<WindowHandle> taskbarwindows() override { return taskbar; }

  FakeDesktop fake;
  // The task bar's windows; give each a program with `fake.focus`.
  std::vector<WindowHandle> taskbar;

 private:
  NoTranslation translator_;
};

}  // namespace wl::test
