#include "platform/x11/x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>

#include "base/timeline.h"
#include "platform/selection/selection_saver.h"
#include "platform/steady_clock.h"
#include "platform/x11/x11_prefetched_selections.h"
#include "platform/x11/x11_selection_owner.h"
#include "platform/x11/x11_selection_reader.h"
#include "platform/x11/x_connection.h"

namespace wl {
namespace {

constexpr int kAnswerTimeoutMs = 2000;  // reading the text alone
constexpr int kServerTimeMs = 1000;
constexpr int kHandoffTimeoutMs = 3000;  // the clipboard manager copying at exit
constexpr int kTransferCheckMs = 1000;

// STRING is Latin-1: what lies beyond it becomes '?'.
std::string latin1(std::string_view utf8) {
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

// A text as programs ask for it: UTF-8 under its names, Latin-1 under the
// old ones; a password also carries the mark for clipboard managers.
std::vector<ClipboardFormat> textformats(std::string_view text, bool secret) {
  const std::string utf8(text);
  const std::string plain = latin1(text);
  std::vector<ClipboardFormat> formats = {{"UTF8_STRING", "UTF8_STRING", 8, utf8},
                                          {"text/plain;charset=utf-8", "UTF8_STRING", 8, utf8},
                                          {"TEXT", "UTF8_STRING", 8, utf8},
                                          {"STRING", "STRING", 8, plain},
                                          {"text/plain", "STRING", 8, plain}};
  if (secret) {
    formats.push_back({"x-kde-passwordManagerHint", "x-kde-passwordManagerHint", 8, "secret"});
  }
  return formats;
}

}  // namespace

class X11Clipboard::Session {
 public:
  Session(XConnection& x, SaveBounds bounds) : bounds_(bounds), x_(x) {
    window_ = XCreateSimpleWindow(x_.display(), x_.root(), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(x_.display(), window_, PropertyChangeMask);
    names_ = std::make_unique<AtomNames>(x_.display());
    owner_ = std::make_unique<SelectionOwner>(x_.display(), window_, *names_);
    abandoned_ = std::make_unique<AbandonedReads>(x_.display());
    clipboard_ = names_->atom("CLIPBOARD");
    stampatom_ = names_->atom("WORDLOOM_TIMESTAMP");
    prefetched_ = std::make_unique<PrefetchedSelections>(x_.display(), window_, clipboard_);
    XFlush(x_.display());
  }
  ~Session() {
    if (!x_.connected()) {  // the display has gone: not a word to it
      abandoned_->forgetdisplay();
      return;
    }
    abandoned_.reset();
    owner_.reset();
    XDestroyWindow(x_.display(), window_);
  }

  void setfetchobserver(FetchObserver observer) { owner_->setfetchobserver(std::move(observer)); }
  // Transfers under way are watched for partners that went away.
  bool watching() const { return owner_->transferring() || abandoned_->pending(); }
  PrefetchedSelections& prefetched() { return *prefetched_; }

  void handlepending() {
    while (XPending(x_.display()) > 0) {
      XEvent event;
      XNextEvent(x_.display(), &event);
      dispatch(event);
    }
    owner_->dropstalled();
    abandoned_->dropquiet();
  }

  std::optional<std::string> text() {
    if (const SelectionOffer* offer = owner_->offer(clipboard_)) {
      return ClipboardContents{offer->formats, {}, false}.text();
    }
    const auto reader = readerof(clipboard_);
    const std::int64_t deadline = clock_.tickcount() + kAnswerTimeoutMs;
    for (const char* target : {"UTF8_STRING", "STRING"}) {
      SelectionSource::Fetched fetched = reader->fetch(target, deadline, bounds_.bytes);
      if (fetched.outcome == SelectionSource::Outcome::late) {
        throw ClipboardError("the clipboard owner did not answer");
      }
      if (fetched.outcome == SelectionSource::Outcome::delivered) {
        return ClipboardContents{{std::move(fetched.format)}, {}, false}.text();
      }
    }
    return std::nullopt;
  }

  void settext(std::string_view text, TextOffer offer) {
    askservertime();
    take(text, offer);
  }

  // The server's time comes while the selections are read: one round trip
  // less before the paste text is offered.
  SavedSelections exchange(bool primary, std::string_view text, TextOffer offer) {
    if (std::optional<SavedSelections> saved = exchangeprefetched(primary, text, offer)) {
      return std::move(*saved);
    }
    askservertime();
    SavedSelections saved = save(primary);
    timelinemark("clipboard saved");
    take(text, offer);
    timelinemark("clipboard owned");
    return saved;
  }

  // With a copy read ahead, the clipboard is taken at once, at the time of
  // its last change noticed here: nothing waits for the server's time. The
  // server refuses that time when the clipboard has changed since, noticed
  // or not: then the copy is not the user's contents any more.
  std::optional<SavedSelections> exchangeprefetched(bool primary, std::string_view text,
                                                    TextOffer offer) {
    handlepending();
    const std::optional<Time> time = prefetched_->clipboardnoticed();
    if (primary || !time) return std::nullopt;
    std::optional<SavedSelections> copy = prefetched_->take(false);
    if (!copy || !owner_->take(clipboard_, pasteoffer(text, offer), *time)) return std::nullopt;
    XFlush(x_.display());
    timelinemark("clipboard owned");
    return copy;
  }

  static SelectionOffer pasteoffer(std::string_view text, TextOffer offer) {
    return {textformats(text, offer.secret), offer.paste, offer.secret};
  }

  void take(std::string_view text, TextOffer offer) {
    const SelectionOffer owned = pasteoffer(text, offer);
    const Time time = servertime();
    if (!owner_->take(clipboard_, owned, time)) {
      throw ClipboardError("the clipboard cannot be taken");
    }
    if (offer.primary && !owner_->take(XA_PRIMARY, owned, time)) {
      throw ClipboardError("the primary selection cannot be taken");
    }
    XFlush(x_.display());
  }

  // Reads what a save will need, unless a copy holds it already.
  void prefetch(bool primary) {
    if (!prefetched_->available() || prefetched_->covers(primary)) return;
    prefetched_->keep(read(primary), primary, PrefetchedSelections::Clock::now());
    timelinemark("clipboard read ahead");
  }

  SavedSelections save(bool primary) {
    if (prefetched_->covers(primary)) {
      // Once the server's time is back, every change of owner before this
      // moment has been noticed, and has dropped the copy.
      askservertime();
      servertime();
      if (std::optional<SavedSelections> copy = prefetched_->take(primary)) return *copy;
    }
    return read(primary);
  }

  SavedSelections read(bool primary) {
    const auto clipboardreader = readerof(clipboard_);
    const auto primaryreader = primary ? readerof(XA_PRIMARY) : nullptr;
    return saveselections(
        tosave(clipboard_, clipboardreader.get()),
        primary ? std::optional(tosave(XA_PRIMARY, primaryreader.get())) : std::nullopt, clock_,
        bounds_);
  }

  void restore(const SavedSelections& saved) {
    askservertime();
    const Time time = servertime();
    restore(clipboard_, saved.clipboard, time);
    if (saved.primary) restore(XA_PRIMARY, *saved.primary, time);
    XFlush(x_.display());
  }

  // Asks a running clipboard manager to copy what the clipboard holds, and
  // serves its requests until it says it is done. A password is never
  // handed over.
  void handoff() {
    const SelectionOffer* offer = owner_->offer(clipboard_);
    const Atom manager = names_->atom("CLIPBOARD_MANAGER");
    if (!offer || offer->secret || offer->formats.empty() ||
        XGetSelectionOwner(x_.display(), manager) == None) {
      return;
    }
    std::vector<std::string> targets;
    for (const ClipboardFormat& format : offer->formats) targets.push_back(format.target);
    const std::vector<Atom> atoms = names_->atoms(targets);
    const std::vector<long> items(atoms.begin(), atoms.end());
    const Atom property = names_->atom("WORDLOOM_SAVE_TARGETS");
    const Atom savetargets = names_->atom("SAVE_TARGETS");
    XChangeProperty(x_.display(), window_, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
    XConvertSelection(x_.display(), manager, savetargets, property, window_, CurrentTime);
    XFlush(x_.display());
    waitforevent(
        x_.display(), clock_, window_,
        [&](const XEvent& event) {
          return event.type == SelectionNotify && event.xselection.selection == manager &&
                 event.xselection.target == savetargets;
        },
        clock_.tickcount() + kHandoffTimeoutMs, serve());
  }

 private:
  void dispatch(const XEvent& event) {
    if (notestamp(event) || prefetched_->handle(event)) return;
    if (!abandoned_->handle(event)) owner_->handle(event);
  }
  std::function<void(const XEvent&)> serve() {
    return [this](const XEvent& event) { dispatch(event); };
  }

  // A selection this program holds is copied, the others are read.
  SelectionToSave tosave(Atom selection, SelectionSource* reader) {
    if (const SelectionOffer* offer = owner_->offer(selection)) {
      return {ClipboardContents{offer->formats, {}, offer->paste}, nullptr};
    }
    return {std::nullopt, reader};
  }

  std::unique_ptr<SelectionReader> readerof(Atom selection) {
    return std::make_unique<SelectionReader>(x_.display(), *names_, clock_, selection, serve(),
                                             abandoned_.get());
  }

  // The server's time, for taking and giving up selections in order: asked
  // with a change to a property of the window, answered by its notice,
  // which may come while other answers are awaited.
  void askservertime() {
    stamp_.reset();
    XChangeProperty(x_.display(), window_, stampatom_, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XFlush(x_.display());
  }
  bool notestamp(const XEvent& event) {
    if (event.type != PropertyNotify || event.xproperty.window != window_ ||
        event.xproperty.atom != stampatom_) {
      return false;
    }
    stamp_ = event.xproperty.time;
    return true;
  }
  // The time of the last askservertime, once its notice has come.
  Time servertime() {
    if (!stamp_) {
      waitforevent(
          x_.display(), clock_, window_, [&](const XEvent& event) { return notestamp(event); },
          clock_.tickcount() + kServerTimeMs, serve());
    }
    return stamp_.value_or(CurrentTime);
  }

  // Only a selection that still holds this program's paste text is put back.
  void restore(Atom selection, const ClipboardContents& contents, Time time) {
    const SelectionOffer* now = owner_->offer(selection);
    if (!now || !now->paste) return;
    if (contents.empty()) {
      owner_->giveup(selection, time);
    } else if (!owner_->take(selection, {contents.formats, false, false}, time)) {
      throw ClipboardError("the clipboard cannot be taken");
    }
  }

  SaveBounds bounds_;
  XConnection& x_;
  SteadyClock clock_;
  Window window_ = 0;
  std::unique_ptr<AtomNames> names_;
  std::unique_ptr<SelectionOwner> owner_;
  std::unique_ptr<AbandonedReads> abandoned_;
  std::unique_ptr<PrefetchedSelections> prefetched_;
  Atom clipboard_ = None;
  Atom stampatom_ = None;
  std::optional<Time> stamp_;  // the answer to the last askservertime
};

X11Clipboard::X11Clipboard(SaveBounds bounds) {
  if (!worker_.connected()) return;
  session_ = std::make_unique<Session>(worker_.connection(), bounds);
  worker_.start(handlers());
}

X11Clipboard::~X11Clipboard() {
  if (worker_.running()) {
    try {
      onthread([](Session& session) { session.handoff(); });
    } catch (const std::exception&) {
      // Ending goes on: the clipboard is then lost with the program.
    }
  }
  worker_.stop();
  session_.reset();
}

XWorker::Handlers X11Clipboard::handlers() {
  XWorker::Handlers handlers;
  handlers.readevents = [this] { session_->handlepending(); };
  handlers.deadline = [this] {
    const auto watch = session_->watching()
                           ? XWorker::Clock::now() + std::chrono::milliseconds(kTransferCheckMs)
                           : XWorker::Clock::time_point::max();
    return std::min(watch, session_->prefetched().expiry());
  };
  handlers.woken = [this](XWorker::Clock::time_point now) { session_->prefetched().expire(now); };
  return handlers;
}

void X11Clipboard::onthread(const std::function<void(Session&)>& job) {
  if (!worker_.call([&] { job(*session_); })) {
    throw ClipboardError("no connection to the display");
  }
}

std::optional<std::string> X11Clipboard::text() {
  std::optional<std::string> result;
  onthread([&](Session& session) { result = session.text(); });
  return result;
}

void X11Clipboard::settext(std::string_view text, TextOffer offer) {
  onthread([&](Session& session) { session.settext(text, offer); });
}

SavedSelections X11Clipboard::save(bool primary) {
  SavedSelections saved;
  onthread([&](Session& session) { saved = session.save(primary); });
  return saved;
}

// The paste may go out as soon as the text is offered: the thread says so
// before its answer travels back.
Clipboard::Exchange X11Clipboard::beginexchange(bool primary, std::string_view text,
                                                TextOffer offer) {
  auto promise = std::make_shared<ExchangePromise>();
  Exchange exchange = promise->exchange();
  worker_.post([this, promise, primary, text = std::string(text), offer] {
    promise->keep([&] { return session_->exchange(primary, text, offer); });
  });
  return exchange;
}

void X11Clipboard::prefetch(bool primary) {
  worker_.post([this, primary] {
    try {
      session_->prefetch(primary);
    } catch (const std::exception&) {
      // Without a copy the save reads the selections itself.
    }
  });
}

void X11Clipboard::restore(const SavedSelections& saved) {
  onthread([&](Session& session) { session.restore(saved); });
}

void X11Clipboard::setfetchobserver(FetchObserver observer) {
  if (!worker_.running()) return;  // without a display nothing is fetched
  onthread([&](Session& session) { session.setfetchobserver(std::move(observer)); });
}

}  // namespace wl
