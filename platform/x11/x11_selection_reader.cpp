/*
 * Asks the owner of one selection for its list of formats or for one format's data, through a
 * window made for that reader. Both public calls go through request(), which sends the conversion
 * and waits, and then take(), which reads and deletes the property; fetch() goes on to
 * incremental() when the type is INCR. While waiting, waitforevent() hands unrelated events on, so
 * the connection's other work continues. unfinished_ carries a given-up request to the destructor,
 * which then passes the window to AbandonedReads if one was supplied.
 */
#include "platform/x11/x11_selection_reader.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <utility>

namespace wl {
namespace {

// An owner that has sent nothing for this long has given up too.
constexpr auto kQuietOwner = std::chrono::seconds(5);

// Bytes per item as Xlib returns them, not as sent: 3 items of 32 bits take 24 bytes where long
// has 8. A missing property has 0 bits and gives 0.
std::size_t itembytes(int bits) {
  return bits == 32 ? sizeof(long) : static_cast<std::size_t>(bits / 8);  // Xlib widens 32 to long
}

}  // namespace

// Needs the display still open; after forgetdisplay() the map is empty and nothing is sent.
AbandonedReads::~AbandonedReads() {
  for (const auto& entry : windows_) XDestroyWindow(display_, entry.first);
}

// The window now belongs to this object, and its quiet time counts from here.
void AbandonedReads::adopt(Window window) {
  windows_[window] = std::chrono::steady_clock::now();
}

// Any event of an adopted window restarts its quiet time, even one that leaves nothing to delete,
// such as a refusal or the notice of our own deletion.
bool AbandonedReads::handle(const XEvent& event) {
  const auto found = windows_.find(event.xany.window);
  if (found == windows_.end()) return false;
  if (event.type == SelectionNotify && event.xselection.property != None) {
    takeaway(found->first, event.xselection.property);  // an INCR owner then sends its parts
  } else if (event.type == PropertyNotify && event.xproperty.state == PropertyNewValue) {
    takeaway(found->first, event.xproperty.atom);  // the next part, please
  }
  found->second = std::chrono::steady_clock::now();
  return true;
}

void AbandonedReads::takeaway(Window window, Atom property) {
  XDeleteProperty(display_, window, property);
  XFlush(display_);
}

// A window last active at 10.0 s survives a call at 14.9 s and is destroyed by one at 15.0 s.
void AbandonedReads::dropquiet() {
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(windows_, [&](const auto& entry) {
    if (now - entry.second < kQuietOwner) return false;
    XDestroyWindow(display_, entry.first);
    return true;
  });
}

// Events already queued are examined before the deadline is, so an answer that has arrived counts
// even when the time is up. `found` is written only on success.
bool waitforevent(Display* display, Clock& clock, Window window,
                  const std::function<bool(const XEvent&)>& wanted, std::int64_t deadline,
                  const std::function<void(const XEvent&)>& other, XEvent* found) {
  while (true) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.xany.window == window && wanted(event)) {
        if (found) *found = event;
        return true;
      }
      other(event);
    }
    // Computed anew on each pass, since events for others also end the poll and must not extend
    // the wait.
    const std::int64_t left = deadline - clock.tickcount();
    if (left <= 0) return false;
    pollfd wait{ConnectionNumber(display), POLLIN, 0};
    poll(&wait, 1, static_cast<int>(left));
  }
}

SelectionReader::SelectionReader(Display* display, AtomNames& names, Clock& clock, Atom selection,
                                 OtherEvent other, AbandonedReads* abandoned)
    : display_(display),
      names_(names),
      clock_(clock),
      selection_(selection),
      other_(std::move(other)),
      abandoned_(abandoned) {
  // Never mapped, so nothing shows. SelectionNotify arrives without being selected, but the parts
  // of an INCR transfer are announced by PropertyNotify, which needs the mask.
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display_, window_, PropertyChangeMask);
}

SelectionReader::~SelectionReader() {
  // After adopt() the window is no longer this reader's to destroy.
  if (unfinished_ && abandoned_) {
    abandoned_->adopt(window_);
    return;
  }
  XDestroyWindow(display_, window_);
  XFlush(display_);
}

std::optional<Atom> SelectionReader::request(Atom target, std::int64_t deadline) {
  const Atom property = names_.atom("WORDLOOM_SELECTION_" + std::to_string(requests_++));
  XDeleteProperty(display_, window_, property);
  XConvertSelection(display_, selection_, target, property, window_, CurrentTime);
  XFlush(display_);
  Atom answered = None;
  const bool arrived = waitforevent(
      display_, clock_, window_,
      [&](const XEvent& event) {
        if (event.type != SelectionNotify) return false;
        const XSelectionEvent& answer = event.xselection;
        if (answer.selection != selection_ || answer.target != target) return false;
        // A refusal carries None instead of our property, so it is matched by selection and target
        // alone.
        if (answer.property != property && answer.property != None) return false;
        answered = answer.property;
        return true;
      },
      deadline, other_);
  if (!arrived) {
    // Stays set for the reader's lifetime: a later successful fetch does not clear it, as the
    // owner may still answer this request.
    unfinished_ = true;
    return std::nullopt;
  }
  return answered;
}

// Reads and deletes a property; `read` stays false when it does not exist or the call fails. The
// limit applies to the widened data: with 8-byte longs, 15 items of 32 bits count as 120 bytes.
SelectionReader::Property SelectionReader::take(Atom property, std::size_t limit) {
  Property result;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length is in units of 4 bytes, and one extra unit reveals an excess: a limit of 100 asks
  // for 104 bytes, so 103 bytes fail the size test and 200 leave `after` above 0.
  const long length = static_cast<long>(std::min<std::size_t>(limit / 4 + 1, 0x7fffffff));
  if (XGetWindowProperty(display_, window_, property, 0, length, True, AnyPropertyType,
                         &result.type, &result.bits, &count, &after, &data) != Success) {
    return result;
  }
  result.read = result.type != None;
  if (data && result.read) {
    result.data.assign(reinterpret_cast<char*>(data), count * itembytes(result.bits));
  }
  if (data) XFree(data);
  result.toolarge = after > 0 || result.data.size() > limit;
  // The server deletes on reading only when nothing is left over, so a property read in part has
  // to be deleted here.
  if (result.toolarge) XDeleteProperty(display_, window_, property);
  return result;
}

// Nothing means the selection has no owner, an empty list that the owner did not answer in time.
// An owner that refuses TARGETS or returns an unusable list is assumed to offer plain text.
std::optional<std::vector<std::string>> SelectionReader::targets(std::int64_t deadline) {
  if (XGetSelectionOwner(display_, selection_) == None) return std::nullopt;
  const std::vector<std::string> texts = {"UTF8_STRING", "STRING"};
  const std::optional<Atom> property = request(names_.atom("TARGETS"), deadline);
  if (!property) return std::vector<std::string>();  // nothing answered in time
  if (*property == None) return texts;
  const Property list = take(*property, 0x10000);
  if (!list.read || list.bits != 32 || list.toolarge) return texts;
  std::vector<Atom> atoms(list.data.size() / sizeof(long));
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    long item = 0;
    // Copied bytewise because a string's buffer is not promised to be aligned for long.
    std::copy_n(list.data.data() + i * sizeof(long), sizeof(long), reinterpret_cast<char*>(&item));
    atoms[i] = static_cast<Atom>(item);
  }
  std::vector<std::string> targets = names_.names(atoms);
  std::erase(targets, std::string());
  return targets;
}

SelectionSource::Fetched SelectionReader::fetch(const std::string& target, std::int64_t deadline,
                                                std::size_t limit) {
  const std::optional<Atom> property = request(names_.atom(target), deadline);
  if (!property) return {Outcome::late, {}};
  if (*property == None) return {Outcome::refused, {}};
  Property value = take(*property, limit);
  if (value.toolarge) return {Outcome::toolarge, {}};  // whole: nothing follows
  if (!value.read) return {Outcome::refused, {}};
  if (value.type == names_.atom("INCR")) {
    long size = 0;
    // Without a size in the property it stays 0, and a negative one becomes 0 instead of a huge
    // unsigned number; the limit is then enforced part by part.
    if (value.data.size() >= sizeof(long)) {
      std::copy_n(value.data.data(), sizeof(long), reinterpret_cast<char*>(&size));
    }
    return incremental(target, *property, static_cast<std::size_t>(std::max(size, 0L)), deadline,
                       limit);
  }
  return {Outcome::delivered, {target, names_.name(value.type), value.bits, std::move(value.data)}};
}

// The owner sends the data in parts, each when the previous one was taken;
// an empty part ends it. Taking the INCR property (done) asks for the first.
SelectionSource::Fetched SelectionReader::incremental(const std::string& target, Atom property,
                                                      std::size_t size, std::int64_t deadline,
                                                      std::size_t limit) {
  // Given up from here on, the owner's remaining parts are taken away.
  const bool before = std::exchange(unfinished_, true);
  if (size > limit) return {Outcome::toolarge, {}};
  ClipboardFormat whole{target, {}, 8, {}};
  while (true) {
    const bool arrived = waitforevent(
        display_, clock_, window_,
        [&](const XEvent& event) {
          return event.type == PropertyNotify && event.xproperty.atom == property &&
                 event.xproperty.state == PropertyNewValue;
        },
        deadline, other_);
    if (!arrived) return {Outcome::late, {}};
    // Each part may use only what remains: with a limit of 100 and 60 bytes held, 40 more fit and
    // 41 end the transfer. The subtraction cannot wrap, as accepted parts never exceed the limit.
    Property part = take(property, limit - whole.data.size());
    if (part.toolarge) return {Outcome::toolarge, {}};
    if (!part.read) continue;  // a notice for a part already taken
    if (part.data.empty()) {
      unfinished_ = before;
      return {Outcome::delivered, std::move(whole)};
    }
    whole.type = names_.name(part.type);
    whole.bits = part.bits;
    whole.data += part.data;
  }
}

}  // namespace wl
