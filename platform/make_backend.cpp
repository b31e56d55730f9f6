// The one place that knows the desktop backends: adding a desktop is one
// folder and one line here.

#include <cstdlib>

#include "platform/desktop_backend.h"
#include "platform/x11/x11_backend.h"
#include "platform/x11/x_connection.h"

namespace wl {

std::unique_ptr<DesktopBackend> makedesktopbackend(const BackendSetup& setup, std::string& why) {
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

}  // namespace wl
