#include "base/wake_up.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace wl {

int pollmilliseconds(std::chrono::steady_clock::time_point deadline) {
  using Clock = std::chrono::steady_clock;
  if (deadline == Clock::time_point::max()) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

WakeUp::WakeUp() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeUp::~WakeUp() {
  if (fd_ >= 0) close(fd_);
}

void WakeUp::signal() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = write(fd_, &one, sizeof one);
}

void WakeUp::drain() {
  std::uint64_t count = 0;
  while (read(fd_, &count, sizeof count) > 0) {
  }
}

WaitEnd WakeUp::wait(int connection, std::chrono::steady_clock::time_point deadline) const {
  pollfd fds[2] = {{connection, POLLIN, 0}, {fd_, POLLIN, 0}};
  int ready = -1;
  do {
    // Computed again after an interruption: the deadline stays where it was.
    ready = poll(fds, 2, pollmilliseconds(deadline));
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) return WaitEnd::failed;
  if (fds[0].revents & (POLLHUP | POLLERR)) return WaitEnd::hangup;
  if (fds[1].revents != 0) return WaitEnd::woken;
  if (ready == 0) return WaitEnd::deadline;
  return WaitEnd::input;
}

}  // namespace wl
