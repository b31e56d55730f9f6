// A program that copied something: it owns the CLIPBOARD selection and
// offers each given target with the bytes of its file, as a browser, an
// office program or a screenshot tool would; a target may answer late.
//
//   wlclipowner TARGET=FILE[@DELAYMS]...
//
// Prints "ready" once it owns the clipboard, and ends when another program
// takes it. Plain Xlib apart from the reply event, so that the end-to-end
// tests do not measure the program's own clipboard code against itself.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11/x11_selection_owner.h"

namespace {

struct Offered {
  Atom target;
  std::string data;
  int delayms;
};

std::vector<Offered> parse(Display* display, int argc, char** argv) {
  std::vector<Offered> offers;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto equals = argument.find('=');
    const auto at = argument.find('@', equals);
    if (equals == std::string::npos) continue;
    const std::string path = argument.substr(equals + 1, at - equals - 1);
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    offers.push_back({XInternAtom(display, argument.substr(0, equals).c_str(), False), bytes.str(),
                      at == std::string::npos ? 0 : std::stoi(argument.substr(at + 1))});
  }
  return offers;
}

void answer(Display* display, const XSelectionRequestEvent& request,
            const std::vector<Offered>& offers) {
  Atom answered = None;
  const Atom targets = XInternAtom(display, "TARGETS", False);
  if (request.target == targets) {
    std::vector<long> list = {static_cast<long>(targets)};
    for (const Offered& offer : offers) list.push_back(static_cast<long>(offer.target));
    XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(list.data()), static_cast<int>(list.size()));
    answered = request.property;
  }
  for (const Offered& offer : offers) {
    if (offer.target != request.target) continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(offer.delayms));
    XChangeProperty(display, request.requestor, request.property, request.target, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(offer.data.data()),
                    static_cast<int>(offer.data.size()));
    answered = request.property;
  }
  wl::sendselectionnotify(display, request, request.target, answered);
}

int ignoreerror(Display*, XErrorEvent*) {
  return 0;  // a requestor that went away
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << "wlclipowner: no display\n";
    return 1;
  }
  XSetErrorHandler(ignoreerror);
  const std::vector<Offered> offers = parse(display, argc, argv);
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) return 1;
  std::cout << "ready" << std::endl;
  while (true) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionClear) break;
    if (event.type == SelectionRequest) answer(display, event.xselectionrequest, offers);
  }
  XCloseDisplay(display);
  return 0;
}
