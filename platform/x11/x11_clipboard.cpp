#include "platform/x11/x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "platform/x11/x_connection.h"

namespace wl {
namespace {

constexpr auto kAnswerTimeout = std::chrono::seconds(2);

// STRING is Latin-1: what lies beyond it becomes '?'.
std::string latin1(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    unsigned code = lead;
    if (length == 2 && i + 1 < utf8.size()) {
      code = ((lead & 0x1f) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3f);
    }
    out.push_back(length == 1 || (length == 2 && code <= 0xff) ? static_cast<char>(code) : '?');
    i += length;
  }
  return out;
}

}  // namespace

class X11Clipboard::Owner {
 public:
  Owner() {
    if (!x_.connected()) return;
    window_ = XCreateSimpleWindow(x_.display(), x_.root(), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(x_.display(), window_, PropertyChangeMask);
    clipboard_ = x_.atom("CLIPBOARD");
    utf8_ = x_.atom("UTF8_STRING");
    targets_ = x_.atom("TARGETS");
    incr_ = x_.atom("INCR");
    transfer_ = x_.atom("WORDLOOM_CLIPBOARD");
    texttargets_ = {utf8_, x_.atom("text/plain;charset=utf-8"), x_.atom("TEXT"), XA_STRING,
                    x_.atom("text/plain")};
    XFlush(x_.display());
  }
  ~Owner() {
    if (window_) XDestroyWindow(x_.display(), window_);
  }

  bool connected() const { return window_ != 0; }
  FetchObserver fetched;  // told of every fetch of the owned text
  int fd() const { return ConnectionNumber(x_.display()); }

  void handlepending() {
    while (XPending(x_.display()) > 0) {
      XEvent event;
      XNextEvent(x_.display(), &event);
      handle(event);
    }
  }

  void settext(std::string_view text) {
    owned_ = std::string(text);
    XSetSelectionOwner(x_.display(), clipboard_, window_, CurrentTime);
    if (XGetSelectionOwner(x_.display(), clipboard_) != window_) {
      owned_.reset();
      throw ClipboardError("the clipboard cannot be taken");
    }
    XFlush(x_.display());
  }

  std::optional<std::string> text() {
    const Window owner = XGetSelectionOwner(x_.display(), clipboard_);
    if (owner == None) return std::nullopt;
    if (owner == window_) return owned_;
    for (Atom target : {utf8_, static_cast<Atom>(XA_STRING)}) {
      if (auto text = fetch(target)) return text;
    }
    return std::nullopt;
  }

 private:
  void handle(XEvent& event) {
    if (event.type == SelectionRequest) answer(event.xselectionrequest);
    if (event.type == SelectionClear && event.xselectionclear.selection == clipboard_) {
      owned_.reset();
    }
  }

  void answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    const Atom property = request.property != None ? request.property : request.target;
    if (request.selection == clipboard_ && owned_ && serve(request, property)) {
      reply.property = property;
    }
    XSendEvent(x_.display(), request.requestor, False, NoEventMask,
               reinterpret_cast<XEvent*>(&reply));
    if (fetched && reply.property != None && request.target != targets_) {
      // Told once the server has the answer: what happens after the news
      // reaches the requestor after the text.
      XSync(x_.display(), False);
      fetched(request.requestor);
    } else {
      XFlush(x_.display());
    }
  }

  bool serve(const XSelectionRequestEvent& request, Atom property) {
    Display* display = x_.display();
    if (request.target == targets_) {
      std::vector<Atom> list = texttargets_;
      list.push_back(targets_);
      XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(list.data()),
                      static_cast<int>(list.size()));
      return true;
    }
    if (std::find(texttargets_.begin(), texttargets_.end(), request.target) == texttargets_.end()) {
      return false;
    }
    const bool plain = request.target == XA_STRING || request.target == x_.atom("text/plain");
    const std::string data = plain ? latin1(*owned_) : *owned_;
    // One request carries the text; larger texts than the server takes are refused.
    const long limit = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display)
                                                            : XMaxRequestSize(display);
    if (static_cast<long>(data.size()) > limit * 4 - 1024) return false;
    XChangeProperty(display, request.requestor, property, plain ? XA_STRING : utf8_, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    return true;
  }

  // Waits for an event of `type` on our window, serving others meanwhile.
  bool waitfor(int type, XEvent& found) {
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    while (true) {
      while (XPending(x_.display()) > 0) {
        XNextEvent(x_.display(), &found);
        if (found.type == type && found.xany.window == window_) return true;
        handle(found);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd wait{fd(), POLLIN, 0};
      poll(&wait, 1, static_cast<int>(left.count()));
    }
  }

  // The property's bytes and type; deletes it, which also asks an INCR
  // sender for the next part.
  std::pair<std::string, Atom> takeproperty() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string bytes;
    if (XGetWindowProperty(x_.display(), window_, transfer_, 0, 0x7fffffff, True, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
      bytes.assign(reinterpret_cast<char*>(data), count * static_cast<unsigned long>(format / 8));
    }
    if (data) XFree(data);
    return {bytes, type};
  }

  std::optional<std::string> fetch(Atom target) {
    XDeleteProperty(x_.display(), window_, transfer_);
    XConvertSelection(x_.display(), clipboard_, target, transfer_, window_, CurrentTime);
    XFlush(x_.display());
    XEvent event;
    if (!waitfor(SelectionNotify, event))
      throw ClipboardError("the clipboard owner did not answer");
    if (event.xselection.property == None) return std::nullopt;
    auto [bytes, type] = takeproperty();
    if (type != incr_) return bytes;
    // Incremental transfer: parts follow until an empty one.
    std::string whole;
    while (true) {
      do {
        if (!waitfor(PropertyNotify, event)) throw ClipboardError("the clipboard transfer stalled");
      } while (event.xproperty.atom != transfer_ || event.xproperty.state != PropertyNewValue);
      auto [part, parttype] = takeproperty();
      if (part.empty()) return whole;
      whole += part;
    }
  }

  XConnection x_;
  Window window_ = 0;
  Atom clipboard_ = None, utf8_ = None, targets_ = None, incr_ = None, transfer_ = None;
  std::vector<Atom> texttargets_;
  std::optional<std::string> owned_;
};

X11Clipboard::X11Clipboard()
    : owner_(std::make_unique<Owner>()), wakefd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (owner_->connected() && wakefd_ >= 0) thread_ = std::thread([this] { run(); });
}

X11Clipboard::~X11Clipboard() {
  if (thread_.joinable()) {
    {
      std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(wakefd_, &one, sizeof one);
    thread_.join();
  }
  owner_.reset();
  if (wakefd_ >= 0) close(wakefd_);
}

void X11Clipboard::run() {
  pollfd fds[2] = {{owner_->fd(), POLLIN, 0}, {wakefd_, POLLIN, 0}};
  while (true) {
    owner_->handlepending();
    std::deque<std::function<void()>> jobs;
    {
      std::scoped_lock lock(mutex_);
      if (stopping_) return;
      jobs.swap(jobs_);
    }
    for (auto& job : jobs) job();
    if (!jobs.empty()) continue;
    poll(fds, 2, -1);
    std::uint64_t drained = 0;
    while (read(wakefd_, &drained, sizeof drained) > 0) {
    }
  }
}

void X11Clipboard::onthread(const std::function<void(Owner&)>& job) {
  if (!thread_.joinable()) throw ClipboardError("no connection to the display");
  std::promise<void> done;
  auto finished = done.get_future();
  {
    std::scoped_lock lock(mutex_);
    jobs_.push_back([&] {
      try {
        job(*owner_);
        done.set_value();
      } catch (...) {
        done.set_exception(std::current_exception());
      }
    });
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] auto written = write(wakefd_, &one, sizeof one);
  finished.get();  // rethrows the job's ClipboardError
}

std::optional<std::string> X11Clipboard::text() {
  std::optional<std::string> result;
  onthread([&](Owner& owner) { result = owner.text(); });
  return result;
}

void X11Clipboard::settext(std::string_view text) {
  onthread([&](Owner& owner) { owner.settext(text); });
}

void X11Clipboard::setfetchobserver(FetchObserver observer) {
  if (!thread_.joinable()) return;  // without a display nothing is fetched
  onthread([&](Owner& owner) { owner.fetched = std::move(observer); });
}

}  // namespace wl
