#pragma once
// The serving side of the selections this program owns: it answers other
// programs' requests with each offered format's own data, lists the formats
// under TARGETS, converts MULTIPLE requests, and sends data larger than one
// request allows incrementally (INCR). Runs on the clipboard thread only.
// Internal to platform/x11: includes Xlib.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clipboard_contents.h"
#include "platform/x11/x11_atom_names.h"

namespace wl {

// Tells the requestor of `request` that its data is in `property` (None:
// refused), naming `target` as converted.
void sendselectionnotify(Display* display, const XSelectionRequestEvent& request, Atom target,
                         Atom property);

// What one selection offers while this program owns it.
struct SelectionOffer {
  std::vector<ClipboardFormat> formats;
  bool paste = false;  // a paste text, which a restore replaces
  bool secret = false;
};

class SelectionOwner {
 public:
  SelectionOwner(Display* display, Window window, AtomNames& names);

  // Takes `selection` with `offer` at server time `time`; false when the
  // server gave it to no one or to another program.
  bool take(Atom selection, SelectionOffer offer, Time time);
  // Gives `selection` up (it then has no owner), if this program holds it.
  void giveup(Atom selection, Time time);
  // The offer of a selection this program holds, or null.
  const SelectionOffer* offer(Atom selection) const;

  // Handles SelectionRequest, SelectionClear and the PropertyNotify events of
  // incremental transfers; false for any other event.
  bool handle(const XEvent& event);
  // Told, with the window that asked, each time a requestor has been given
  // the data of a paste offer (a request for TARGETS or TIMESTAMP does not
  // count), once the server holds the answer.
  void setfetchobserver(std::function<void(std::uint64_t requestor)> observer) {
    fetched_ = std::move(observer);
  }
  // Incremental transfers to requestors that stopped reading are dropped.
  void dropstalled();
  bool transferring() const { return !transfers_.empty(); }

 private:
  struct Held {
    std::shared_ptr<const SelectionOffer> offer;  // shared with its transfers
    Time time = CurrentTime;
    std::vector<Atom> targets;  // the formats' targets, interned
    std::vector<Atom> types;
  };
  struct Transfer {
    std::shared_ptr<const SelectionOffer> offer;
    std::size_t format = 0;
    Atom type = None;
    std::size_t sent = 0;
    bool finished = false;
    std::chrono::steady_clock::time_point lastmove;
  };

  void answer(const XSelectionRequestEvent& request);
  bool convert(const Held& held, Window requestor, Atom target, Atom property);
  bool convertmultiple(const Held& held, Window requestor, Atom property);
  void continuetransfer(Window requestor, Atom property);
  void stopwatching(Window requestor);

  Display* display_;
  Window window_;
  AtomNames& names_;
  std::size_t largest_;  // bytes one property change may carry
  std::map<Atom, Held> held_;
  std::map<std::pair<Window, Atom>, Transfer> transfers_;
  std::function<void(std::uint64_t requestor)> fetched_;
};

}  // namespace wl
