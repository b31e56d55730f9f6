#include "platform/x11/x11_paste_fetches.h"

#include <chrono>

// Last: its macros min and max clash with the standard headers.
#include <X11/Xlibint.h>

namespace wl {
namespace {

constexpr std::size_t kRecentFetches = 64;

}  // namespace

X11PasteFetches::X11PasteFetches(Clipboard& clipboard, const XConnection& connection)
    : clipboard_(clipboard),
      clientbits_(connection.connected()
                      ? ~static_cast<std::uint64_t>(connection.display()->resource_mask)
                      : 0) {
  clipboard_.setfetchobserver([this](std::uint64_t requestor) { fetched(requestor); });
}

X11PasteFetches::~X11PasteFetches() {
  clipboard_.setfetchobserver({});
}

void X11PasteFetches::fetched(std::uint64_t requestor) {
  {
    std::scoped_lock lock(mutex_);
    ++count_;
    recent_.push_back(requestor);
    if (recent_.size() > kRecentFetches) recent_.pop_front();
  }
  changed_.notify_all();
}

std::uint64_t X11PasteFetches::mark() {
  std::scoped_lock lock(mutex_);
  return count_;
}

bool X11PasteFetches::found(std::uint64_t mark, WindowHandle window) const {
  const std::uint64_t since = count_ - mark;
  const std::size_t look =
      since < recent_.size() ? static_cast<std::size_t>(since) : recent_.size();
  for (std::size_t i = recent_.size() - look; i < recent_.size(); ++i) {
    if (window == kNoWindow ||
        (recent_[i] & clientbits_) == (static_cast<std::uint64_t>(window) & clientbits_)) {
      return true;
    }
  }
  return false;
}

bool X11PasteFetches::fetchedsince(std::uint64_t mark, WindowHandle window) {
  std::scoped_lock lock(mutex_);
  return found(mark, window);
}

bool X11PasteFetches::waitforfetch(std::uint64_t mark, WindowHandle window, int timeoutms) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutms),
                           [&] { return found(mark, window); });
}

}  // namespace wl
