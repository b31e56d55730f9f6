#pragma once
// Reads one selection from its owner. Each reader asks through a window of
// its own and each request names a property of its own, so an answer that
// comes late for an earlier request (or an earlier reader, whose window is
// gone) is never taken for the answer to the current one. Incremental
// transfers (INCR) end at the deadline and at the size limit. Runs on the
// clipboard thread only; internal to platform/x11: includes Xlib.

#include <X11/Xlib.h>

#include <functional>

#include "platform/selection/selection_saver.h"
#include "platform/x11/x11_atom_names.h"

namespace wl {

// Reads events until one for `window` satisfies `wanted` or the tick count of
// `clock` reaches `deadline`; every other event goes to `other`. True when the
// wanted event came, which is then in `found`.
bool waitforevent(Display* display, Clock& clock, Window window,
                  const std::function<bool(const XEvent&)>& wanted, std::int64_t deadline,
                  const std::function<void(const XEvent&)>& other, XEvent* found = nullptr);

class SelectionReader : public SelectionSource {
 public:
  // Events that are not this reader's go to `other` while it waits.
  using OtherEvent = std::function<void(const XEvent&)>;

  SelectionReader(Display* display, AtomNames& names, Clock& clock, Atom selection,
                  OtherEvent other);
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
  Window window_ = None;
  int requests_ = 0;
};

}  // namespace wl
