// The one place that knows the desktop backends: adding a desktop is one
// folder and one line here.

#include <cstdlib>

#include "platform/desktop_backend.h"
#include "platform/x11/x11_backend.h"
#include "platform/x11/x_connection.h"
#ifdef WL_HAVE_WAYLAND
#include "platform/wayland/wayland_backend.h"
#endif
#ifdef WL_HAVE_IBUS
#include "platform/ibus/ibus_backend.h"
#endif

namespace wl {
namespace {

std::unique_ptr<DesktopBackend> makex11backend(const BackendSetup& setup, std::string& why) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    why = "no X11 display: DISPLAY is not set";
    return nullptr;
  }
  installxerrorhandler();
  auto backend = std::make_unique<X11Backend>(setup);
  if (!backend->bindkeyboardhook(setup, why)) return nullptr;
  return backend;
}

#ifdef WL_HAVE_WAYLAND
std::unique_ptr<WaylandBackend> connectwayland(const BackendSetup& setup, std::string& why) {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display == nullptr || *display == '\0') {
    why = "no Wayland session: WAYLAND_DISPLAY is not set";
    return nullptr;
  }
  auto backend = std::make_unique<WaylandBackend>(setup);
  if (!backend->connected()) {
    why = std::string("no Wayland compositor answers at WAYLAND_DISPLAY=") + display;
    return nullptr;
  }
  return backend;
}
#endif

std::unique_ptr<DesktopBackend> makewaylandbackend(const BackendSetup& setup, std::string& why) {
#ifdef WL_HAVE_WAYLAND
  auto backend = connectwayland(setup, why);
  if (backend) backend->open();  // without the input method the windows still work
  return backend;
#else
  (void)setup;
  why = "this build of Wordloom has no Wayland backend";
  return nullptr;
#endif
}

// The IBus engine, with the windows of the session's own desktop.
std::unique_ptr<DesktopBackend> makeibusbackend(const BackendSetup& setup, std::string& why) {
#ifdef WL_HAVE_IBUS
  std::unique_ptr<DesktopBackend> desktop;
  bool windowsknown = true;
  bool typeskeys = false;
#ifdef WL_HAVE_WAYLAND
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display != nullptr && *display != '\0') {
    auto wayland = connectwayland(setup, why);
    if (!wayland) return nullptr;
    windowsknown = wayland->openwindows();
    desktop = std::move(wayland);
  }
#endif
  if (!desktop) {
    desktop = makex11backend(setup, why);
    typeskeys = true;
  }
  if (!desktop) return nullptr;
  auto backend = std::make_unique<IbusBackend>(std::move(desktop), windowsknown, typeskeys);
  backend->open();  // without the daemon the windows still work
  return backend;
#else
  (void)setup;
  why = "this build of Wordloom has no IBus backend";
  return nullptr;
#endif
}

}  // namespace

bool waylandbackendbuilt() {
#ifdef WL_HAVE_WAYLAND
  return true;
#else
  return false;
#endif
}

bool ibusbackendbuilt() {
#ifdef WL_HAVE_IBUS
  return true;
#else
  return false;
#endif
}

std::string backendnotbuilt(BackendKind kind) {
  if (kind == BackendKind::wayland && !waylandbackendbuilt()) {
    return "this build of Wordloom has no Wayland backend";
  }
  if (kind == BackendKind::ibus && !ibusbackendbuilt()) {
    return "this build of Wordloom has no IBus backend";
  }
  return {};
}

std::unique_ptr<DesktopBackend> makedesktopbackend(const BackendSetup& setup, std::string& why) {
  switch (setup.kind) {
    case BackendKind::wayland:
      return makewaylandbackend(setup, why);
    case BackendKind::ibus:
      return makeibusbackend(setup, why);
    case BackendKind::x11:
      break;
  }
  return makex11backend(setup, why);
}

}  // namespace wl
