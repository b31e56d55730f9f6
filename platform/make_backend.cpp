// The one place that knows the desktop backends: adding a desktop is one
// folder and one line here.

#include <cstdlib>

#include "platform/desktop_backend.h"
#include "platform/x11/x11_backend.h"
#include "platform/x11/x_connection.h"
#ifdef WL_HAVE_WAYLAND
#include "platform/wayland/wayland_backend.h"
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

std::unique_ptr<DesktopBackend> makewaylandbackend(const BackendSetup& setup, std::string& why) {
#ifdef WL_HAVE_WAYLAND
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
  backend->open();  // without the input method the windows still work
  return backend;
#else
  (void)setup;
  why = "this build of Wordloom has no Wayland backend";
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

std::unique_ptr<DesktopBackend> makedesktopbackend(const BackendSetup& setup, std::string& why) {
  return setup.kind == BackendKind::wayland ? makewaylandbackend(setup, why)
                                            : makex11backend(setup, why);
}

}  // namespace wl
