#include "platform/x11/x11_selection_owner.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "base/timeline.h"

namespace wl {
namespace {

// A requestor that has not taken the next part for this long is gone.
constexpr auto kStalledTransfer = std::chrono::seconds(5);
// Incremental parts: small enough to keep the thread answering others.
constexpr std::size_t kTransferPart = std::size_t{1} << 20;

int itemsize(int bits) {
  return bits == 32 ? static_cast<int>(sizeof(long)) : bits / 8;  // Xlib widens 32 to long
}

void changeproperty(Display* display, Window window, Atom property, Atom type, int bits,
                    const char* data, std::size_t bytes, int mode = PropModeReplace) {
  XChangeProperty(display, window, property, type, bits, mode,
                  reinterpret_cast<const unsigned char*>(data),
                  static_cast<int>(bytes / static_cast<std::size_t>(itemsize(bits))));
}

}  // namespace

void sendselectionnotify(Display* display, const XSelectionRequestEvent& request, Atom target,
                         Atom property) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = target;
  reply.property = property;
  reply.time = request.time;
  XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display);
}

SelectionOwner::SelectionOwner(Display* display, Window window, AtomNames& names)
    : display_(display), window_(window), names_(names) {
  const long words = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display)
                                                          : XMaxRequestSize(display);
  largest_ = static_cast<std::size_t>(words) * 4 - 1024;
}

bool SelectionOwner::take(Atom selection, SelectionOffer offer, Time time) {
  Held held;
  std::vector<std::string> targets, types;
  for (const ClipboardFormat& format : offer.formats) {
    targets.push_back(format.target);
    types.push_back(format.type.empty() ? format.target : format.type);
  }
  held.targets = names_.atoms(targets);
  held.types = names_.atoms(types);
  held.offer = std::make_shared<const SelectionOffer>(std::move(offer));
  held.time = time;
  held_[selection] = std::move(held);
  XSetSelectionOwner(display_, selection, window_, time);
  if (XGetSelectionOwner(display_, selection) != window_) {
    held_.erase(selection);
    return false;
  }
  return true;
}

void SelectionOwner::giveup(Atom selection, Time time) {
  if (held_.erase(selection) == 0) return;
  XSetSelectionOwner(display_, selection, None, time);
  XFlush(display_);
}

const SelectionOffer* SelectionOwner::offer(Atom selection) const {
  const auto held = held_.find(selection);
  return held == held_.end() ? nullptr : held->second.offer.get();
}

bool SelectionOwner::handle(const XEvent& event) {
  switch (event.type) {
    case SelectionRequest:
      answer(event.xselectionrequest);
      return true;
    case SelectionClear:
      if (event.xselectionclear.window != window_) return false;
      held_.erase(event.xselectionclear.selection);
      return true;
    case PropertyNotify:
      if (event.xproperty.state != PropertyDelete ||
          !transfers_.contains({event.xproperty.window, event.xproperty.atom})) {
        return false;
      }
      continuetransfer(event.xproperty.window, event.xproperty.atom);
      return true;
    default:
      return false;
  }
}

void SelectionOwner::answer(const XSelectionRequestEvent& request) {
  // Obsolete requestors name no property: the target stands for it.
  const Atom property = request.property != None ? request.property : request.target;
  timelinemark(request.target == names_.atom("TARGETS") ? "paste asked for its formats"
                                                        : "paste asked for the data");
  const auto held = held_.find(request.selection);
  bool done = false;
  if (held != held_.end() && request.owner == window_) {
    done = request.target == names_.atom("MULTIPLE")
               ? convertmultiple(held->second, request.requestor, property)
               : convert(held->second, request.requestor, request.target, property);
  }
  sendselectionnotify(display_, request, request.target, done ? property : None);
  timelinemark("paste answered");
  const bool pastedata = done && held->second.offer->paste &&
                         request.target != names_.atom("TARGETS") &&
                         request.target != names_.atom("TIMESTAMP");
  if (pastedata && fetched_) {
    // Told once the server has the answer: what follows the news reaches the
    // requestor after the data.
    XSync(display_, False);
    timelinemark("paste fetched");
    fetched_(request.requestor);
  }
}

bool SelectionOwner::convert(const Held& held, Window requestor, Atom target, Atom property) {
  if (target == names_.atom("TARGETS")) {
    std::vector<Atom> list = {names_.atom("TARGETS"), names_.atom("MULTIPLE"),
                              names_.atom("TIMESTAMP")};
    for (Atom offered : held.targets) {
      if (std::find(list.begin(), list.end(), offered) == list.end()) list.push_back(offered);
    }
    std::vector<long> items(list.begin(), list.end());
    changeproperty(display_, requestor, property, XA_ATOM, 32,
                   reinterpret_cast<const char*>(items.data()), items.size() * sizeof(long));
    return true;
  }
  if (target == names_.atom("TIMESTAMP")) {
    const long time = static_cast<long>(held.time);
    changeproperty(display_, requestor, property, XA_INTEGER, 32,
                   reinterpret_cast<const char*>(&time), sizeof time);
    return true;
  }
  const auto found = std::find(held.targets.begin(), held.targets.end(), target);
  if (found == held.targets.end() || target == None) return false;
  const auto index = static_cast<std::size_t>(found - held.targets.begin());
  const ClipboardFormat& format = held.offer->formats[index];
  if (format.data.size() <= largest_) {
    changeproperty(display_, requestor, property, held.types[index], format.bits,
                   format.data.data(), format.data.size());
    return true;
  }
  // Too large for one request: the requestor deletes the property to ask
  // for each part, and an empty part ends the transfer.
  XSelectInput(display_, requestor, PropertyChangeMask);
  const long size = static_cast<long>(format.data.size());
  changeproperty(display_, requestor, property, names_.atom("INCR"), 32,
                 reinterpret_cast<const char*>(&size), sizeof size);
  transfers_[{requestor, property}] =
      Transfer{held.offer, index, held.types[index], 0, false, std::chrono::steady_clock::now()};
  return true;
}

bool SelectionOwner::convertmultiple(const Held& held, Window requestor, Atom property) {
  Atom type = None;
  int bits = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, requestor, property, 0, 0x10000, False, AnyPropertyType, &type,
                         &bits, &count, &after, &data) != Success ||
      !data || bits != 32) {
    if (data) XFree(data);
    return false;
  }
  // Pairs of (target, property); a pair that cannot be converted gets None.
  std::vector<long> pairs(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  XFree(data);
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto target = static_cast<Atom>(pairs[i]);
    const auto into = static_cast<Atom>(pairs[i + 1]);
    if (target == names_.atom("MULTIPLE") || into == None ||
        !convert(held, requestor, target, into)) {
      pairs[i + 1] = None;
    }
  }
  changeproperty(display_, requestor, property, type, 32,
                 reinterpret_cast<const char*>(pairs.data()), pairs.size() * sizeof(long));
  return true;
}

void SelectionOwner::continuetransfer(Window requestor, Atom property) {
  const auto found = transfers_.find({requestor, property});
  Transfer& transfer = found->second;
  const ClipboardFormat& format = transfer.offer->formats[transfer.format];
  if (transfer.finished) {
    transfers_.erase(found);
    stopwatching(requestor);
    return;
  }
  const std::size_t item = static_cast<std::size_t>(itemsize(format.bits));
  const std::size_t part =
      std::min(kTransferPart / item * item, format.data.size() - transfer.sent);
  changeproperty(display_, requestor, property, transfer.type, format.bits,
                 format.data.data() + transfer.sent, part);
  transfer.sent += part;
  transfer.finished = part == 0;  // the empty part has gone out
  transfer.lastmove = std::chrono::steady_clock::now();
  XFlush(display_);
}

void SelectionOwner::dropstalled() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<Window> stalled;
  std::erase_if(transfers_, [&](const auto& entry) {
    if (now - entry.second.lastmove < kStalledTransfer) return false;
    stalled.push_back(entry.first.first);
    return true;
  });
  for (Window requestor : stalled) stopwatching(requestor);
}

void SelectionOwner::stopwatching(Window requestor) {
  for (const auto& entry : transfers_) {
    if (entry.first.first == requestor) return;  // another transfer still needs its notices
  }
  XSelectInput(display_, requestor, NoEventMask);
}

}  // namespace wl
