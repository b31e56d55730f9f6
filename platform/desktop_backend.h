#pragma once
// Everything the program asks of the desktop, as one object: made by
// makedesktopbackend for the session in use (platform/x11 on X11,
// platform/wayland on Wayland); the window tests pass a recording fake in.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/autostart.h"
#include "platform/backend_choice.h"
#include "platform/data_protection.h"
#include "platform/desktop.h"
#include "platform/global_key.h"
#include "platform/key_capture.h"
#include "platform/key_translator.h"
#include "platform/mouse_capture.h"

namespace wl {

// The text cursor of the field the user types in, in screen coordinates.
struct TextCaret {
  int x = 0;
  int y = 0;
  int height = 0;
};

class DesktopBackend {
 public:
  virtual ~DesktopBackend() = default;

  // The engine's bundle; `own` answers for the program's own windows.
  virtual Desktop desktop(OwnWindows& own) = 0;
  virtual WindowSystem& windows() = 0;
  virtual ProcessInfo& processes() = 0;
  virtual KeyTranslator& translator() = 0;
  virtual KeyCapture& keycapture() = 0;
  virtual MouseCapture& mousecapture() = 0;
  virtual DataProtection& protection() = 0;
  virtual Autostart& autostart() = 0;
  // The desktop and the panels never become the window the user types in.
  virtual bool isdesktoporpanel(WindowHandle window) = 0;
  // Sends the requests the program's windows have queued (a menu's closing
  // and its keyboard grab's end) before anything is typed elsewhere.
  virtual void flushwindowsystem() {}
  // The windows a task bar shows (the item editor's Active Programs).
  virtual std::vector<WindowHandle> taskbarwindows() = 0;
  // The display goes away without the session manager's notice: the
  // program writes its settings with `savesettings` and ends. Call on the
  // GUI thread once the application object exists.
  virtual void endondisplayloss(std::function<bool()> /*savesettings*/) {}
  // The key that reaches the program wherever the focus is; null where the
  // desktop offers none (the desktop's own key bindings start
  // `wordloom --picker` there).
  virtual GlobalKey* globalkey() { return nullptr; }
  // Why this desktop does not let the program watch typing (what the
  // session lacks); empty when it does. The windows work either way.
  virtual std::string typingunwatched() const { return {}; }
  // The pointer's place is known wherever it is, as the screen-edge menu
  // needs.
  virtual bool seespointer() const { return true; }
  // Where the focused field's text cursor is, where the desktop tells it
  // (an input method's client does); nothing elsewhere.
  virtual std::optional<TextCaret> textcaret() const { return std::nullopt; }
  // The one step the user has to take before typing is watched (the
  // program's input method is not the one in use); empty when there is none.
  virtual std::string typingsetupstep() const { return {}; }
};

struct BackendSetup {
  BackendKind kind = BackendKind::x11;
  // The program's private folder, the only place its hook libraries are
  // loaded from.
  std::filesystem::path libraries;
  // Receives what escapes a timer's tick and the failures of the window
  // services.
  std::function<void(const std::string&)> errors;
  // Receives the loader's reason when a library of the program cannot be
  // loaded.
  std::function<void(const std::string&)> loaderreport;
};

// The backend of `setup.kind`; null, with the reason in `why`, when the
// session offers nothing it can work with. A backend whose windows work but
// that cannot watch typing says why in typingunwatched().
std::unique_ptr<DesktopBackend> makedesktopbackend(const BackendSetup& setup, std::string& why);

// This build has the Wayland backend.
bool waylandbackendbuilt();
// This build has the IBus backend.
bool ibusbackendbuilt();
// What this build lacks for backend `kind`; empty when it has it.
std::string backendnotbuilt(BackendKind kind);

}  // namespace wl
