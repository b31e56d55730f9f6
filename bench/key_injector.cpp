// wlkeyinjector: a keyboard for the measuring scripts that is already
// running when a key is due, so a measured key does not also carry the start
// of a program. Reads lines from standard input:
//
//   down KEYSYM   press the key (an X keysym name: x, Shift_L, BackSpace)
//   up KEYSYM     let go of it
//
// A line may hold several such pairs: they go to the server together, as
// a program that types a burst sends them. Each line is answered with the
// wall-clock time in microseconds at which its events went to the display
// server (DISPLAY), or "error" (and nothing sent) for a name that no key
// carries.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    std::vector<std::pair<KeyCode, bool>> events;
    std::string direction, name;
    bool valid = true;
    while (words >> direction >> name) {
      const KeySym keysym = XStringToKeysym(name.c_str());
      const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
      valid = valid && keycode != 0 && (direction == "down" || direction == "up");
      events.emplace_back(keycode, direction == "down");
    }
    if (!valid || events.empty()) {
      std::cout << "error" << std::endl;
      continue;
    }
    const long long sent = nowmicroseconds();
    for (const auto& [keycode, down] : events) {
      XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
    }
    XFlush(display);
    std::cout << sent << std::endl;
  }
  XCloseDisplay(display);
  return 0;
}
