#include "base/message_target.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace wl {
namespace {

// The wire form: fixed width, no padding, so a record is one atomic write.
struct WireMessage {
  std::uint32_t number;
  std::uint32_t reserved;
  std::int64_t wparam;
  std::int64_t lparam;
};
static_assert(sizeof(WireMessage) == 24);

bool waitwritable(int fd, int cancelfd) {
  pollfd fds[2] = {{fd, POLLOUT, 0}, {cancelfd, POLLIN, 0}};
  const nfds_t count = cancelfd >= 0 ? 2 : 1;
  while (true) {
    const int ready = poll(fds, count, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (count == 2 && fds[1].revents != 0) return false;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
    return (fds[0].revents & POLLOUT) != 0;
  }
}

}  // namespace

MessageTarget::MessageTarget() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "message pipe");
  }
  readfd_ = fds[0];
  writefd_ = fds[1];
}

MessageTarget::~MessageTarget() {
  close(readfd_);
  close(writefd_);
}

std::optional<Message> MessageTarget::take() {
  WireMessage wire{};
  while (true) {
    const ssize_t got = read(readfd_, &wire, sizeof wire);
    if (got == static_cast<ssize_t>(sizeof wire)) break;
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;  // empty (EAGAIN); writes are whole records
  }
  return Message{wire.number, wire.wparam, wire.lparam};
}

std::size_t MessageTarget::takewaiting(std::span<Message> out) {
  constexpr std::size_t kMost = 64;
  WireMessage wire[kMost];
  const std::size_t want = out.size() < kMost ? out.size() : kMost;
  ssize_t got = -1;
  do {
    got = read(readfd_, wire, want * sizeof(WireMessage));
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return 0;
  // Writes are whole records, so reads of whole records stay whole.
  const auto count = static_cast<std::size_t>(got) / sizeof(WireMessage);
  for (std::size_t i = 0; i < count; ++i) out[i] = {wire[i].number, wire[i].wparam, wire[i].lparam};
  return count;
}

bool postmessage(MessageHandle target, const Message& message, int cancelfd) {
  if (target < 0) return false;
  const WireMessage wire{message.number, 0, message.wparam, message.lparam};
  while (true) {
    const ssize_t put = write(target, &wire, sizeof wire);
    if (put == static_cast<ssize_t>(sizeof wire)) return true;
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN && waitwritable(target, cancelfd)) continue;
    return false;
  }
}

}  // namespace wl
