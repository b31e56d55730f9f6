#pragma once
// Reads one selection from its owner. Each reader asks through a window of
// its own and each request names a property of its own, so an answer that
// comes late for an earlier request (or an earlier reader, whose window is
// gone) is never taken for the answer to the current one. Incremental
// transfers (INCR) end at the deadline and at the size limit. Runs on the
// clipboard thread only; internal to platform/x11: includes Xlib.

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <map>

#include "platform/selection/selection_saver.h"
#include "platform/x11/x11_atom_names.h"

namespace wl {

// Reads events until one for `window` satisfies `wanted` or the tick count of
// `clock` reaches `deadline`; every other event goes to `other`. True when the
// wanted event came, which is then in `found`.
bool waitforevent(Display* display, Clock& clock, Window window,
                  const std::function<bool(const XEvent&)>& wanted, std::int64_t deadline,
                  const std::function<void(const XEvent&)>& other, XEvent* found = nullptr);

// The windows of readers that gave up on an answer or a transfer. An owner's
// late answer and the rest of its parts are taken and thrown away, so that
// the owner ends the transfer as it would with a patient reader (some owners
// wait for the next deletion forever, or fail when the window is gone); a
// window quiet for a while is destroyed.
class AbandonedReads {
 public:
  explicit AbandonedReads(Display* display) : display_(display) {}
  ~AbandonedReads();
  AbandonedReads(const AbandonedReads&) = delete;
  AbandonedReads& operator=(const AbandonedReads&) = delete;

  void adopt(Window window);
  // True for an event of one of its windows, which it then handled.
  bool handle(const XEvent& event);
  void dropquiet();
  bool pending() const { return !windows_.empty(); }
  // The display has gone, and the windows with it: none is destroyed.
  void forgetdisplay() { windows_.clear(); }

 private:
  void takeaway(Window window, Atom property);
  Display* display_;
  std::map<Window, std::chrono::steady_clock::time_point> windows_;  // with their last activity
};

class SelectionReader : public SelectionSource {
 public:
  // Events that are not this reader's go to `other` while it waits. Without
  // `abandoned` a window with an unfinished request is destroyed at once.
  using OtherEvent = std::function<void(const XEvent&)>;

  SelectionReader(Display* display, AtomNames& names, Clock& clock, Atom selection,
                  OtherEvent other, AbandonedReads* abandoned = nullptr);
  ~SelectionReader() override;
  SelectionReader(const SelectionReader&) = delete;
  SelectionReader& operator=(const SelectionReader&) = delete;

  std::optional<std::vector<std::string>> targets(std::int64_t deadline) override;
  Fetched fetch(const std::string& target, std::int64_t deadline, std::size_t limit) override;

 private:
  struct Property {
    bool read = false;
    Atom type = None;
    int bits = 8;
    std::string data;
    bool toolarge = false;
  };
  // Sends the request and waits for its own answer; the property that holds
  // the data, None when refused, nothing when late.
  std::optional<Atom> request(Atom target, std::int64_t deadline);
  Property take(Atom property, std::size_t limit);
  Fetched incremental(const std::string& target, Atom property, std::size_t size,
                      std::int64_t deadline, std::size_t limit);

  Display* display_;
  AtomNames& names_;
  Clock& clock_;
  Atom selection_;
  OtherEvent other_;
  AbandonedReads* abandoned_;
  Window window_ = None;
  int requests_ = 0;
  bool unfinished_ = false;  // a request or transfer given up on
};

}  // namespace wl
