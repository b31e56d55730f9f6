#pragma once
// The desktop clipboard: text for pasting, and the user's own contents in every
// format they were offered in, saved before a paste and put back after it.
//
// Text is UTF-8 here; line breaks pass unchanged in both directions.

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/clipboard_contents.h"

namespace wl {

// Raised when the clipboard cannot be opened or read or written.
class ClipboardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a text put on the clipboard is offered.
struct TextOffer {
  // Put there for the paste that follows: a restore may replace it, and a
  // save while it is still there finds it marked `ours`.
  bool paste = false;
  // A password: offered with the mark that tells clipboard managers to keep
  // no copy (x-kde-passwordManagerHint = secret).
  bool secret = false;
  // The PRIMARY selection offers it too (terminals paste that on Shift+Insert).
  bool primary = false;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The clipboard's text, or nothing when it holds no text (only a picture,
  // files, or nothing at all). Raises ClipboardError.
  virtual std::optional<std::string> text() = 0;

  // Replaces everything the clipboard holds with `text`. The program keeps
  // answering other programs' requests for it, also while the GUI thread
  // sleeps (Clock::sleep). Raises ClipboardError.
  virtual void settext(std::string_view text, TextOffer offer = {}) = 0;

  // Everything the clipboard holds, and with `primary` the PRIMARY selection
  // too, each format with its data, within the bounds of clipboard_contents.h:
  // what an owner does not deliver in time or past the size bound is left out
  // (text first). Never raises for a slow or broken owner.
  virtual SavedSelections save(bool primary) = 0;

  // save(primary), then settext(text, offer): what a paste of `text` needs,
  // in one turn where the desktop allows, and without waiting where the
  // clipboard has a thread of its own. `owned` becomes true once the text is
  // offered (false when it could not be); `saved` then holds the user's
  // contents, or the ClipboardError settext would raise. On an error the
  // clipboard is as it was.
  struct Exchange {
    std::shared_future<bool> owned;
    std::future<SavedSelections> saved;
  };
  virtual Exchange beginexchange(bool primary, std::string_view text, TextOffer offer);

  // A save(primary) may come soon (the user has typed a trigger): the
  // contents may be read now, without waiting, and kept until they change
  // or a few seconds pass, so that the save need not wait for their owners.
  virtual void prefetch(bool /*primary*/) {}

  // Puts saved contents back: each saved selection offers its formats again,
  // or loses its owner when it held nothing. A selection that another program
  // took since this program's last paste text is left alone: what the user
  // copied meanwhile stays. Raises ClipboardError.
  virtual void restore(const SavedSelections& saved) = 0;

  // Tells `observer`, on a thread of the clipboard's own, each time another
  // program has fetched the text of the last paste (settext with
  // `TextOffer::paste`; a request for the list of formats does not count);
  // its argument is the window that asked.
  using FetchObserver = std::function<void(std::uint64_t requestor)>;
  virtual void setfetchobserver(FetchObserver observer) = 0;
};

// The promises behind a Clipboard::Exchange, for whoever carries it out.
// Dropped before `keep` ran, both futures report a ClipboardError.
class ExchangePromise {
 public:
  ExchangePromise() = default;
  ExchangePromise(const ExchangePromise&) = delete;
  ExchangePromise& operator=(const ExchangePromise&) = delete;
  ~ExchangePromise() {
    if (!kept_) fail(std::make_exception_ptr(ClipboardError("the clipboard went away")));
  }

  Clipboard::Exchange exchange() { return {owned_.get_future().share(), saved_.get_future()}; }
  // Runs `job`, which saves and then offers: the text is offered once it
  // returns, and not when it raises.
  void keep(const std::function<SavedSelections()>& job) noexcept {
    kept_ = true;
    try {
      SavedSelections saved = job();
      owned_.set_value(true);
      saved_.set_value(std::move(saved));
    } catch (...) {
      fail(std::current_exception());
    }
  }

 private:
  void fail(std::exception_ptr error) noexcept {
    kept_ = true;
    owned_.set_value(false);
    saved_.set_exception(std::move(error));
  }

  bool kept_ = false;
  std::promise<bool> owned_;
  std::promise<SavedSelections> saved_;
};

inline Clipboard::Exchange Clipboard::beginexchange(bool primary, std::string_view text,
                                                    TextOffer offer) {
  ExchangePromise promise;
  Clipboard::Exchange exchange = promise.exchange();
  promise.keep([&] {
    SavedSelections saved = save(primary);
    settext(text, offer);
    return saved;
  });
  return exchange;
}

}  // namespace wl
