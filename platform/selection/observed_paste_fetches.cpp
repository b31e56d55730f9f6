#include "platform/selection/observed_paste_fetches.h"

#include <chrono>

namespace wl {
namespace {

constexpr std::size_t kRecentFetches = 64;

}  // namespace

ObservedPasteFetches::ObservedPasteFetches(Clipboard& clipboard, SameProgram sameprogram)
    : clipboard_(clipboard), sameprogram_(std::move(sameprogram)) {
  clipboard_.setfetchobserver([this](std::uint64_t requestor) { fetched(requestor); });
}

ObservedPasteFetches::~ObservedPasteFetches() {
  clipboard_.setfetchobserver({});
}

void ObservedPasteFetches::fetched(std::uint64_t requestor) {
  {
    std::scoped_lock lock(mutex_);
    ++count_;
    recent_.push_back(requestor);
    if (recent_.size() > kRecentFetches) recent_.pop_front();
  }
  changed_.notify_all();
}

std::uint64_t ObservedPasteFetches::mark() {
  std::scoped_lock lock(mutex_);
  return count_;
}

bool ObservedPasteFetches::found(std::uint64_t mark, WindowHandle window) const {
  const std::uint64_t since = count_ - mark;
  const std::size_t look =
      since < recent_.size() ? static_cast<std::size_t>(since) : recent_.size();
  for (std::size_t i = recent_.size() - look; i < recent_.size(); ++i) {
    if (window == kNoWindow || sameprogram_(recent_[i], window)) return true;
  }
  return false;
}

bool ObservedPasteFetches::fetchedsince(std::uint64_t mark, WindowHandle window) {
  std::scoped_lock lock(mutex_);
  return found(mark, window);
}

bool ObservedPasteFetches::waitforfetch(std::uint64_t mark, WindowHandle window, int timeoutms) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutms),
                           [&] { return found(mark, window); });
}

}  // namespace wl
