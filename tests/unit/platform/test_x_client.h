#pragma once
// Another X client for the clipboard tests: a connection and a window of its
// own on a thread of its own, handing each event to a handler, as a program
// that owns a selection (or a clipboard manager) would.

#include <X11/Xlib.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace wl::test {

class TestXClient {
 public:
  using Handler = std::function<void(TestXClient&, const XEvent&)>;
  explicit TestXClient(Handler handler);
  ~TestXClient();  // stops the thread, closes the connection
  TestXClient(const TestXClient&) = delete;
  TestXClient& operator=(const TestXClient&) = delete;

  // Called on the client's thread (from a handler) or before start().
  Display* display() const { return display_; }
  Window window() const { return window_; }
  Atom atom(const char* name) const { return XInternAtom(display_, name, False); }
  // Takes `selection` for the window; true when it got it.
  bool own(const char* selection);
  void start();

  // Answers `request` with `data` of `type` in its property (None: refused).
  void answer(const XSelectionRequestEvent& request, Atom type, const std::string& data);
  void refuse(const XSelectionRequestEvent& request);
  // Sends a SelectionNotify for the requestor as an owner would.
  void notify(const XSelectionRequestEvent& request, Atom target, Atom property);

 private:
  void run();
  Display* display_ = nullptr;
  Window window_ = 0;
  Handler handler_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// The atoms of a TARGETS list.
std::vector<long> atomlist(TestXClient& client, const std::vector<std::string>& names);

}  // namespace wl::test
