// wlkeyinjector: a keyboard for the measuring scripts that is already
// running when a key is due, so a measured key does not also carry the start
// of a program. Reads lines from standard input:
//
//   down KEYSYM   press the key (an X keysym name: x, Shift_L, BackSpace)
//   up KEYSYM     let go of it
//
// and answers each with the wall-clock time in microseconds at which the
// event went to the display server (DISPLAY), or "error" for a name that
// no key carries.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>

namespace {

long long nowmicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << "wlkeyinjector: no display\n";
    return 1;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::cerr << "wlkeyinjector: the display has no XTEST\n";
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string direction, name;
    words >> direction >> name;
    const KeySym keysym = XStringToKeysym(name.c_str());
    const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (keycode == 0 || (direction != "down" && direction != "up")) {
      std::cout << "error" << std::endl;
      continue;
    }
    const long long sent = nowmicroseconds();
    XTestFakeKeyEvent(display, keycode, direction == "down" ? True : False, CurrentTime);
    XFlush(display);
    std::cout << sent << std::endl;
  }
  XCloseDisplay(display);
  return 0;
}
