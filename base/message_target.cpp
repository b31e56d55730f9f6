#include "base/message_target.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "base/message_source.h"

namespace wl {
namespace {

// Requests to the target, posted like messages: wparam is the source.
constexpr std::uint32_t kAttachSource = 0xffff'ff01;
constexpr std::uint32_t kDetachSource = 0xffff'ff02;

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

std::int64_t steadynow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool watch(int epollfd, int fd) {
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = fd;
  return epoll_ctl(epollfd, EPOLL_CTL_ADD, fd, &event) == 0;
}

std::int64_t pointerparameter(const MessageSource& source) {
  return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&source));
}

}  // namespace

MessageTarget::MessageTarget() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "message pipe");
  }
  readfd_ = fds[0];
  writefd_ = fds[1];
  epollfd_ = epoll_create1(EPOLL_CLOEXEC);
  timerfd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (epollfd_ < 0 || timerfd_ < 0 || !watch(epollfd_, readfd_) || !watch(epollfd_, timerfd_)) {
    const int error = errno;
    closeall();
    throw std::system_error(error, std::generic_category(), "message target");
  }
}

MessageTarget::~MessageTarget() {
  closeall();
}

// Sources are not read again: their libraries may be gone by now.
void MessageTarget::closeall() {
  for (const Source& source : sources_) {
    if (source.fd >= 0) close(source.fd);
  }
  for (int fd : {readfd_, writefd_, epollfd_, timerfd_}) {
    if (fd >= 0) close(fd);
  }
}

std::optional<Message> MessageTarget::take() {
  if (heldcount_ == 0) {
    heldfirst_ = 0;
    heldcount_ = fill(held_);
    if (heldcount_ == 0) return std::nullopt;
  }
  --heldcount_;
  return held_[heldfirst_++];
}

std::size_t MessageTarget::takewaiting(std::span<Message> out) {
  const std::size_t held = std::min(heldcount_, out.size());
  std::copy_n(held_.begin() + static_cast<std::ptrdiff_t>(heldfirst_), held, out.begin());
  heldfirst_ += held;
  heldcount_ -= held;
  return held + fill(out.subspan(held));
}

// The queue comes first: a request to detach a source is carried out before
// that source could be read again.
std::size_t MessageTarget::fill(std::span<Message> out) {
  std::size_t count = 0;
  if (out.empty()) return count;
  // Without sources and timer the queue is all there is: read it unasked.
  const bool queueready = sources_.empty() && armed_ == 0 ? true : pollready();
  if (queueready && !readqueue(out, count)) return count;
  readsources(out, count);
  armtimer();
  return count;
}

bool MessageTarget::readqueue(std::span<Message> out, std::size_t& count) {
  constexpr std::size_t kMost = 64;
  WireMessage wire[kMost];
  while (count < out.size()) {
    const std::size_t want = std::min(out.size() - count, kMost);
    ssize_t got = -1;
    do {
      got = read(readfd_, wire, want * sizeof(WireMessage));
    } while (got < 0 && errno == EINTR);
    // Writes are whole records, so reads of whole records stay whole.
    const std::size_t records = got > 0 ? static_cast<std::size_t>(got) / sizeof(WireMessage) : 0;
    for (std::size_t i = 0; i < records; ++i) {
      if (request(wire[i].number, wire[i].wparam)) continue;
      out[count++] = {wire[i].number, wire[i].wparam, wire[i].lparam};
    }
    if (records < want) return true;
  }
  return false;
}

bool MessageTarget::request(std::uint32_t number, std::int64_t wparam) {
  if (number != kAttachSource && number != kDetachSource) return false;
  const auto* source = reinterpret_cast<const MessageSource*>(static_cast<std::intptr_t>(wparam));
  if (number == kAttachSource) {
    attach(source);
  } else {
    detach(source);
  }
  return true;
}

bool MessageTarget::pollready() {
  for (Source& source : sources_) source.ready = 0;
  epoll_event events[8];
  const int count = epoll_wait(epollfd_, events, 8, 0);
  bool queueready = false;
  for (int i = 0; i < count; ++i) {
    const int fd = events[i].data.fd;
    if (fd == readfd_) {
      queueready = true;
    } else if (fd == timerfd_) {
      std::uint64_t expirations = 0;
      [[maybe_unused]] const auto got = read(timerfd_, &expirations, sizeof expirations);
      timerfired_ = true;
      armed_ = 0;
    } else {
      for (Source& source : sources_) {
        if (source.fd == fd) source.ready = events[i].events;
      }
    }
  }
  return queueready;
}

void MessageTarget::readsources(std::span<Message> out, std::size_t& count) {
  const std::int64_t now = timerfired_ ? steadynow() : 0;
  timerfired_ = false;
  for (Source& source : sources_) {
    const bool deadlinecame = source.deadline != 0 && source.deadline <= now;
    if (!source.due && source.ready == 0 && !deadlinecame) continue;
    if (count == out.size()) {
      source.due = true;  // the next call reads it
      continue;
    }
    SourceRead read;
    read.hungup = (source.ready & (EPOLLHUP | EPOLLERR)) != 0;
    read.out = out.data() + count;
    read.room = out.size() - count;
    const std::size_t got = source.source->read(source.source->context, read);
    count += got;
    source.due = got == read.room;
    source.deadline = read.deadline;
    if (read.hungup) stopwatching(source);
  }
}

void MessageTarget::attach(const MessageSource* source) {
  const int copy = fcntl(source->fd, F_DUPFD_CLOEXEC, 0);
  if (copy >= 0 && !watch(epollfd_, copy)) close(copy);
  sources_.push_back({source, copy >= 0 ? copy : -1, true, 0, 0});
}

void MessageTarget::detach(const MessageSource* source) {
  const auto found = std::find_if(sources_.begin(), sources_.end(),
                                  [&](const Source& known) { return known.source == source; });
  if (found == sources_.end()) return;
  stopwatching(*found);
  sources_.erase(found);
}

void MessageTarget::stopwatching(Source& source) {
  if (source.fd < 0) return;
  epoll_ctl(epollfd_, EPOLL_CTL_DEL, source.fd, nullptr);
  close(source.fd);
  source.fd = -1;
}

// The timer is set again only for an earlier deadline: one that moved later
// costs a wake-up that finds nothing due, not a system call per message.
void MessageTarget::armtimer() {
  std::int64_t earliest = 0;
  for (const Source& source : sources_) {
    if (source.deadline != 0 && (earliest == 0 || source.deadline < earliest)) {
      earliest = source.deadline;
    }
  }
  if (earliest == 0 || (armed_ != 0 && armed_ <= earliest)) return;
  itimerspec at{};
  at.it_value.tv_sec = static_cast<time_t>(earliest / 1'000'000'000);
  at.it_value.tv_nsec = static_cast<long>(earliest % 1'000'000'000);
  if (timerfd_settime(timerfd_, TFD_TIMER_ABSTIME, &at, nullptr) == 0) armed_ = earliest;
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

bool attachsource(MessageHandle target, const MessageSource& source) {
  return postmessage(target, {kAttachSource, pointerparameter(source), 0});
}

bool detachsource(MessageHandle target, const MessageSource& source) {
  return postmessage(target, {kDetachSource, pointerparameter(source), 0});
}

}  // namespace wl
