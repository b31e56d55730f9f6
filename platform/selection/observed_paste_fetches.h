#pragma once
// The fetches of the clipboard's text, as the clipboard's fetch observer
// tells them, each with the requestor the desktop names. Whether a requestor
// belongs to the program of a window is the desktop's to say.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/clipboard.h"
#include "platform/paste_fetches.h"

namespace wl {

class ObservedPasteFetches : public PasteFetches {
 public:
  // True when `requestor` (as the fetch observer named it) is the program
  // of `window`.
  using SameProgram = std::function<bool(std::uint64_t requestor, WindowHandle window)>;

  // Observes `clipboard` until destroyed.
  ObservedPasteFetches(Clipboard& clipboard, SameProgram sameprogram);
  ~ObservedPasteFetches() override;
  ObservedPasteFetches(const ObservedPasteFetches&) = delete;
  ObservedPasteFetches& operator=(const ObservedPasteFetches&) = delete;

  std::uint64_t mark() override;
  bool fetchedsince(std::uint64_t mark, WindowHandle window) override;
  bool waitforfetch(std::uint64_t mark, WindowHandle window, int timeoutms) override;

 private:
  void fetched(std::uint64_t requestor);                      // on the clipboard's thread
  bool found(std::uint64_t mark, WindowHandle window) const;  // mutex_ held

  Clipboard& clipboard_;
  SameProgram sameprogram_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t count_ = 0;
  std::deque<std::uint64_t> recent_;  // the requestors of the last fetches
};

}  // namespace wl
