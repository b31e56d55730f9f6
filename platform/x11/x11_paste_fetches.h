#pragma once
// The fetches of the clipboard's text, as the clipboard tells them, by the
// X client that asked: a window and the window that asked belong to one
// program when their ids share the client bits of the server's resource ids.

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/clipboard.h"
#include "platform/paste_fetches.h"
#include "platform/x11/x_connection.h"

namespace wl {

class X11PasteFetches : public PasteFetches {
 public:
  // Observes `clipboard`; `connection` tells the resource-id layout.
  X11PasteFetches(Clipboard& clipboard, const XConnection& connection);
  ~X11PasteFetches() override;
  X11PasteFetches(const X11PasteFetches&) = delete;
  X11PasteFetches& operator=(const X11PasteFetches&) = delete;

  std::uint64_t mark() override;
  bool fetchedsince(std::uint64_t mark, WindowHandle window) override;
  bool waitforfetch(std::uint64_t mark, WindowHandle window, int timeoutms) override;

 private:
  void fetched(std::uint64_t requestor);                      // on the clipboard's thread
  bool found(std::uint64_t mark, WindowHandle window) const;  // mutex_ held

  Clipboard& clipboard_;
  std::uint64_t clientbits_;  // the bits of a resource id that name its client
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t count_ = 0;
  std::deque<std::uint64_t> recent_;  // the requestors of the last fetches
};

}  // namespace wl
