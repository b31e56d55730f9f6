/*
 * Reads, sets, saves and restores the selections through a Session that lives on the clipboard's
 * own thread. The public methods hand it jobs through onthread, and the listeners keep its picture
 * current: offers of other programs collect their MIME types in pending_ until a selection event
 * names them, and sources of this program stay in sources_ until the compositor cancels them. A
 * set clipboardsource_ or primarysource_ means that this program owns that selection, so its data
 * is taken from memory and not through a pipe. Jobs that depend on the present owner therefore
 * start with catchup, which lets waiting events arrive first.
 */
#include "platform/wayland/data_control_clipboard.h"

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <map>
#include <vector>

#include "base/timeline.h"
#include "platform/selection/selection_saver.h"
#include "platform/steady_clock.h"
#include "platform/wayland/pipe_transfer.h"
#include "platform/wayland/text_mime_types.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace wl {
namespace {

constexpr const char* kManager = "zwlr_data_control_manager_v1";
constexpr int kAnswerTimeoutMs = 2000;  // reading the text alone
constexpr int kServeTimeoutMs = 2000;   // handing data to a program that pastes
constexpr std::uint32_t kPrimaryVersion = 2;

// The connection is tested first, since without one the second reason would mislead. The text ends
// up in the ClipboardError that the user's action fails with.
std::string unreachablereason(const WaylandConnection& connection) {
  if (!connection.connected()) return "no Wayland compositor answers at WAYLAND_DISPLAY";
  if (!connection.offers(kManager) || !connection.offers("wl_seat")) {
    return std::string("the Wayland compositor does not offer ") + kManager +
           ", so the clipboard cannot be used; text goes in only where the text field takes "
           "the input method's text";
  }
  return {};
}

// A program's offer of a selection, as the compositor hands it on.
struct Offer {
  zwlr_data_control_offer_v1* proxy = nullptr;
  std::vector<std::string> mimes;
};

// The deadline of the save bounds as the pipe reads count time.
TransferClock::time_point transferdeadline(Clock& clock, std::int64_t deadline) {
  // The two clocks need not share a zero point, so only the time left is carried over: a deadline
  // of 5000 at tick 4200 becomes 800 ms from now. A deadline already past gives a point in the
  // past.
  return TransferClock::now() + std::chrono::milliseconds(deadline - clock.tickcount());
}

}  // namespace

class DataControlClipboard::Session {
 public:
  Session(WaylandConnection& connection, SaveBounds bounds)
      : connection_(connection), bounds_(bounds) {
    seat_ = connection_.bind<wl_seat>(wl_seat_interface, 1);
    manager_ = connection_.bind<zwlr_data_control_manager_v1>(
        zwlr_data_control_manager_v1_interface, kPrimaryVersion);
    device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
    zwlr_data_control_device_v1_add_listener(device_, &kDeviceListener, this);
    // The version the device really got decides: the request to set the primary selection exists
    // only from version 2 on, and sending it to an older object is a protocol error that ends the
    // connection.
    hasprimary_ = zwlr_data_control_device_v1_get_version(device_) >= kPrimaryVersion;
    // Runs the listeners above, so clipboard_ and primary_ are filled before the first job.
    connection_.roundtrip();  // the selections as they are now
  }
  ~Session() {
    // The objects made from the manager and the seat go before these two. Cancelled sources have
    // already left the list, so none is destroyed twice.
    for (Offer* offer : {&clipboard_, &primary_}) forget(*offer);
    for (OwnSource& source : sources_) zwlr_data_control_source_v1_destroy(source.proxy);
    if (device_) zwlr_data_control_device_v1_destroy(device_);
    if (manager_) zwlr_data_control_manager_v1_destroy(manager_);
    if (seat_) wl_seat_destroy(seat_);
    // The destroy requests only wait in the buffer until they are flushed.
    if (connection_.connected()) wl_display_flush(connection_.display());
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void setfetchobserver(FetchObserver observer) { observer_ = std::move(observer); }

  std::optional<std::string> text() {
    catchup();
    // Must not go through a pipe: the send event for our own source is answered on this very
    // thread, which would be waiting for the data, and the read would run into its deadline.
    if (const OwnSource* own = clipboardsource_) {
      return ClipboardContents{own->formats, {}, false}.text();
    }
    if (!clipboard_.proxy) return std::nullopt;
    const std::optional<std::string> mime = choosetextmime(clipboard_.mimes);
    if (!mime) return std::nullopt;
    const auto deadline = TransferClock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    PipeRead read = receive(clipboard_, *mime, deadline, bounds_.bytes);
    // Only a slow owner is an error. An offer without text, a failed read or one over
    // bounds_.bytes counts as no text.
    if (read.end == ReadEnd::late) throw ClipboardError("the clipboard owner did not answer");
    if (read.end != ReadEnd::complete) return std::nullopt;
    return std::move(read.data);
  }

  void settext(std::string_view text, TextOffer offer) {
    const std::vector<ClipboardFormat> formats = textmimeformats(text, offer.secret);
    // The previous source stays in sources_ until its cancelled event comes. That event compares
    // proxies, so it does not clear the pointer to the new source.
    clipboardsource_ = offerformats(formats, offer.paste);
    zwlr_data_control_device_v1_set_selection(device_, clipboardsource_->proxy);
    if (offer.primary && hasprimary_) {
      primarysource_ = offerformats(formats, offer.paste);
      zwlr_data_control_device_v1_set_primary_selection(device_, primarysource_->proxy);
    }
    // Once this returns, the compositor has processed the requests, so a paste that follows meets
    // the new text.
    if (!connection_.roundtrip()) throw ClipboardError("the Wayland compositor has gone");
  }

  SavedSelections save(bool primary) {
    catchup();
    OfferReader clipboardreader(*this, clipboard_);
    OfferReader primaryreader(*this, primary_);
    std::optional<SelectionToSave> primarysave;
    if (primary) {
      // When the primary selection is asked for but the compositor has none, it is saved as empty
      // contents, not as a source to read. When it is not asked for, primarysave stays unset.
      primarysave = hasprimary_ ? tosave(primarysource_, primaryreader)
                                : SelectionToSave{ClipboardContents{}, nullptr};
    }
    return saveselections(tosave(clipboardsource_, clipboardreader), primarysave, clock_, bounds_);
  }

  // Only a selection that still holds this program's paste text is put back.
  void restore(const SavedSelections& saved) {
    // If another program has copied something since the paste, its cancelled event arrives here
    // and clears our pointer, and the restore below leaves that selection alone.
    catchup();
    restore(clipboardsource_, saved.clipboard, &zwlr_data_control_device_v1_set_selection);
    if (saved.primary && hasprimary_) {
      restore(primarysource_, *saved.primary, &zwlr_data_control_device_v1_set_primary_selection);
    }
    if (!connection_.roundtrip()) throw ClipboardError("the Wayland compositor has gone");
  }

 private:
  // A source of this program's, alive until the compositor cancels it.
  struct OwnSource {
    zwlr_data_control_source_v1* proxy = nullptr;
    std::vector<ClipboardFormat> formats;
    bool paste = false;
  };

  // One selection read from its owner, for the saver.
  class OfferReader : public SelectionSource {
   public:
    OfferReader(Session& session, const Offer& offer) : session_(session), offer_(offer) {}
    std::optional<std::vector<std::string>> targets(std::int64_t /*deadline*/) override {
      if (!offer_.proxy) return std::nullopt;
      // The types came with the offer's events, so there is nothing to wait for and the deadline
      // plays no part.
      return offer_.mimes;
    }
    Fetched fetch(const std::string& target, std::int64_t deadline, std::size_t limit) override {
      // Each target gets a pipe of its own, but the deadline is the caller's absolute one, so time
      // spent on earlier targets is gone for later ones.
      PipeRead read =
          session_.receive(offer_, target, transferdeadline(session_.clock_, deadline), limit);
      switch (read.end) {
        case ReadEnd::complete:
          return {Outcome::delivered, {target, target, 8, std::move(read.data)}};
        case ReadEnd::late:
          return {Outcome::late, {}};
        case ReadEnd::toolarge:
          return {Outcome::toolarge, {}};
        case ReadEnd::failed:
          break;
      }
      // A failed read is told as a refusal, apart from late and too large.
      return {Outcome::refused, {}};
    }

   private:
    Session& session_;
    const Offer& offer_;
  };

  // Events that came meanwhile (another program took a selection) count.
  void catchup() {
    if (!connection_.roundtrip()) throw ClipboardError("the Wayland compositor has gone");
  }

  // The owner writes into one end of a pipe while this thread reads the other, up to the deadline
  // or the limit. No events are dispatched meanwhile, so the offer cannot be replaced during the
  // read.
  PipeRead receive(const Offer& offer, const std::string& mime, TransferClock::time_point deadline,
                   std::size_t limit) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return {};
    zwlr_data_control_offer_v1_receive(offer.proxy, mime.c_str(), ends[1]);
    // While this end stayed open here, the read would never see the end of the data.
    close(ends[1]);  // the request carries a copy
    // The request must leave the buffer before the read blocks, or the owner would never hear of
    // it.
    wl_display_flush(connection_.display());
    PipeRead read = readpipe(ends[0], deadline, limit);
    close(ends[0]);
    return read;
  }

  SelectionToSave tosave(const OwnSource* own, OfferReader& reader) {
    // Our own contents go along with their paste mark, and with no reader, for the reason given in
    // text().
    if (own) return {ClipboardContents{own->formats, {}, own->paste}, nullptr};
    return {std::nullopt, &reader};
  }

  using SetSelection = void (*)(zwlr_data_control_device_v1*, zwlr_data_control_source_v1*);
  void restore(OwnSource*& own, const ClipboardContents& contents, SetSelection set) {
    // Acts only on a source made for a paste. The one put back is made with paste false, so a
    // second restore changes nothing.
    if (!own || !own->paste) return;
    // Empty contents clear the selection: own becomes null and so does the source that is set. The
    // paste's source is not destroyed here; its cancelled event does that.
    own = contents.empty() ? nullptr : offerformats(contents.formats, false);
    set(device_, own ? own->proxy : nullptr);
  }

  OwnSource* offerformats(const std::vector<ClipboardFormat>& formats, bool paste) {
    OwnSource& source = sources_.emplace_back();
    source.proxy = zwlr_data_control_manager_v1_create_data_source(manager_);
    source.paste = paste;
    for (const ClipboardFormat& format : formats) {
      // A target is offered once, and the first format with that name wins. This also keeps the
      // search in serve unambiguous.
      const bool again =
          std::any_of(source.formats.begin(), source.formats.end(),
                      [&](const ClipboardFormat& f) { return f.target == format.target; });
      if (again) continue;
      source.formats.push_back(format);
      zwlr_data_control_source_v1_offer(source.proxy, format.target.c_str());
    }
    zwlr_data_control_source_v1_add_listener(source.proxy, &kSourceListener, this);
    // The pointer stays good while other sources come and go, because list elements do not move.
    return &source;
  }

  OwnSource* sourceof(zwlr_data_control_source_v1* proxy) {
    for (OwnSource& source : sources_) {
      if (source.proxy == proxy) return &source;
    }
    return nullptr;
  }

  // A program that pastes reads one format of a source of ours.
  void serve(zwlr_data_control_source_v1* proxy, const char* mime, int fd) {
    // Runs on the clipboard thread from the send event. An unknown source or type writes nothing,
    // but the descriptor is ours in every case and has to be closed, so that the reader sees an
    // end.
    const OwnSource* source = sourceof(proxy);
    const ClipboardFormat* format = nullptr;
    if (source) {
      for (const ClipboardFormat& offered : source->formats) {
        if (offered.target == mime) format = &offered;
      }
    }
    if (format) {
      // The time limit keeps a program that stops reading from blocking this thread, and with it
      // every later job, for more than about two seconds.
      writepipe(fd, format->data,
                TransferClock::now() + std::chrono::milliseconds(kServeTimeoutMs));
    }
    close(fd);
    // Reported after the close, when the reader can already see the end of the data. Fetches of a
    // restored or ordinary text, or of a type that carries no text, are not reported.
    if (format && source->paste && carriestext(mime)) {
      timelinemark("paste fetched");
      if (observer_) observer_(0);
    }
  }

  void cancelled(zwlr_data_control_source_v1* proxy) {
    // The pointers are cleared before the element they point to is removed. From here on text()
    // and save() treat the selection as another program's.
    if (clipboardsource_ && clipboardsource_->proxy == proxy) clipboardsource_ = nullptr;
    if (primarysource_ && primarysource_->proxy == proxy) primarysource_ = nullptr;
    sources_.remove_if([proxy](const OwnSource& source) { return source.proxy == proxy; });
    zwlr_data_control_source_v1_destroy(proxy);
  }

  void introduced(zwlr_data_control_offer_v1* proxy) {
    // The entry and the listener must be there before the offer's types are announced, which
    // happens ahead of the selection event that names the offer.
    pending_[proxy] = {};
    zwlr_data_control_offer_v1_add_listener(proxy, &kOfferListener, this);
  }

  void selected(Offer& selection, zwlr_data_control_offer_v1* proxy) {
    // A new selection makes the old offer useless, so it is destroyed first. A null proxy means
    // that nothing is selected, and the selection then stays empty.
    forget(selection);
    if (!proxy) return;
    selection.proxy = proxy;
    selection.mimes = std::move(pending_[proxy]);
    pending_.erase(proxy);
  }

  void forget(Offer& selection) {
    if (selection.proxy) zwlr_data_control_offer_v1_destroy(selection.proxy);
    selection = {};
  }

  static Session& of(void* data) { return *static_cast<Session*>(data); }
  static const zwlr_data_control_device_v1_listener kDeviceListener;
  static const zwlr_data_control_offer_v1_listener kOfferListener;
  static const zwlr_data_control_source_v1_listener kSourceListener;

  WaylandConnection& connection_;
  SaveBounds bounds_;
  SteadyClock clock_;
  wl_seat* seat_ = nullptr;
  zwlr_data_control_manager_v1* manager_ = nullptr;
  zwlr_data_control_device_v1* device_ = nullptr;
  bool hasprimary_ = false;
  std::map<zwlr_data_control_offer_v1*, std::vector<std::string>>
      pending_;  // offers not selected yet
  Offer clipboard_;
  Offer primary_;
  std::list<OwnSource> sources_;          // a list: the selections point into it
  OwnSource* clipboardsource_ = nullptr;  // ours while the compositor has not cancelled it
  OwnSource* primarysource_ = nullptr;
  FetchObserver observer_;
};

const zwlr_data_control_device_v1_listener DataControlClipboard::Session::kDeviceListener = {
    .data_offer = [](void* data, zwlr_data_control_device_v1*,
                     zwlr_data_control_offer_v1* offer) { of(data).introduced(offer); },
    .selection =
        [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
          of(data).selected(of(data).clipboard_, offer);
        },
    // The seat has gone: the offers and sources stay until the session ends.
    .finished = [](void*, zwlr_data_control_device_v1*) {},
    .primary_selection =
        [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
          of(data).selected(of(data).primary_, offer);
        },
};
const zwlr_data_control_offer_v1_listener DataControlClipboard::Session::kOfferListener = {
    .offer = [](void* data, zwlr_data_control_offer_v1* offer,
                const char* mime) { of(data).pending_[offer].emplace_back(mime); },
};
const zwlr_data_control_source_v1_listener DataControlClipboard::Session::kSourceListener = {
    .send = [](void* data, zwlr_data_control_source_v1* source, const char* mime,
               std::int32_t fd) { of(data).serve(source, mime, fd); },
    .cancelled = [](void* data,
                    zwlr_data_control_source_v1* source) { of(data).cancelled(source); },
};

DataControlClipboard::DataControlClipboard(SaveBounds bounds)
    : unreachable_(unreachablereason(connection_)) {
  // Leaves session_ null, which is sound because onthread checks the reason before it touches the
  // session.
  if (!unreachable_.empty()) return;
  // Made before the worker starts, so the roundtrip in the session's constructor does not compete
  // with the worker for the connection's events.
  session_ = std::make_unique<Session>(connection_, bounds);
  WaylandWorker::Handlers handlers;
  handlers.lost = [this] { lost_ = true; };
  if (!worker_.start(std::move(handlers))) unreachable_ = "the clipboard's thread cannot start";
}

DataControlClipboard::~DataControlClipboard() {
  // The thread has to stop first, since its events and jobs use the session. The session then goes
  // while connection_, which its destructor needs, is still there.
  worker_.stop();
  session_.reset();
}

void DataControlClipboard::onthread(const std::function<void(Session&)>& job) {
  if (!unreachable_.empty()) throw ClipboardError(unreachable_);
  // The job may capture the caller's locals by reference because the call waits for it. A false
  // result means that it could not be run, and the caller gets the same error as after a lost
  // connection.
  if (lost_ || !worker_.call([&] { job(*session_); })) {
    throw ClipboardError("the Wayland compositor has ended the clipboard's connection");
  }
}

std::optional<std::string> DataControlClipboard::text() {
  std::optional<std::string> result;
  onthread([&](Session& session) { result = session.text(); });
  return result;
}

void DataControlClipboard::settext(std::string_view text, TextOffer offer) {
  onthread([&](Session& session) { session.settext(text, offer); });
}

SavedSelections DataControlClipboard::save(bool primary) {
  // Stays at its default when the job fails, so the caller gets an empty save and no exception.
  SavedSelections saved;
  try {
    onthread([&](Session& session) { saved = session.save(primary); });
  } catch (const ClipboardError&) {
    // Nothing can be saved: the paste that follows fails on its own.
  }
  return saved;
}

void DataControlClipboard::restore(const SavedSelections& saved) {
  onthread([&](Session& session) { session.restore(saved); });
}

void DataControlClipboard::setfetchobserver(FetchObserver observer) {
  if (!unreachable_.empty() || lost_) return;  // nothing is fetched
  // Set on the clipboard thread because serve reads observer_ there; storing it from this thread
  // would race with a paste being served.
  worker_.call([&] { session_->setfetchobserver(std::move(observer)); });
}

}  // namespace wl
