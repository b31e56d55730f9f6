// wlmapwatch: prints "MICROSECONDS WINDOW" (wall clock) for every window that
// the X server maps as a child of the root window, override-redirect menus
// included, until it is killed. The measuring scripts read it.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XFlush(display);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf(
        "%lld %lu\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
        event.xmap.window);
    std::fflush(stdout);
  }
}
