/*
 * Moves a whole byte string through a pipe in either direction, giving up when a wait reaches the
 * deadline. Reading and writing both make the descriptor non-blocking, transfer until the kernel
 * answers EAGAIN, and only then sleep in poll for the time left. The descriptor is neither closed
 * nor set back to blocking here.
 */
#include "platform/wayland/pipe_transfer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace wl {
namespace {

// Waits until `fd` is ready for `events` or `deadline` passes; false when
// it passed or the wait failed.
bool waitready(int fd, short events, TransferClock::time_point deadline) {
  for (;;) {
    // Rounded up, so that a remaining 0.4 ms polls for 1 ms instead of counting as passed.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TransferClock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, events, 0};
    // The cap keeps the cast within int; a longer wait goes round the loop again.
    const int ready = poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

void nonblocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace

PipeRead readpipe(int fd, TransferClock::time_point deadline, std::size_t limit) {
  nonblocking(fd);
  PipeRead result;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) {
      result.end = ReadEnd::complete;
      return result;
    }
    if (got > 0) {
      // Exactly `limit` bytes still pass: with a limit of 10 and 8 held, 2 more are kept, 3 more
      // drop everything.
      if (result.data.size() + static_cast<std::size_t>(got) > limit) {
        result.end = ReadEnd::toolarge;
        result.data.clear();
        return result;
      }
      result.data.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (errno == EINTR) continue;
    // Another error keeps the bytes read so far and leaves `end` as it was initialised.
    if (errno != EAGAIN) return result;
    if (!waitready(fd, POLLIN, deadline)) {
      result.end = ReadEnd::late;
      result.data.clear();
      return result;
    }
  }
}

namespace {

// A reader that has gone makes a write raise SIGPIPE, which would end the
// program: the thread holds it back while it writes and takes it afterwards.
class QuietBrokenPipe {
 public:
  QuietBrokenPipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
  }
  ~QuietBrokenPipe() {
    const timespec now{};
    // A pending SIGPIPE must be taken before the old mask returns, or unblocking would deliver it.
    // The zero timeout makes this a poll.
    while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  QuietBrokenPipe(const QuietBrokenPipe&) = delete;
  QuietBrokenPipe& operator=(const QuietBrokenPipe&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t before_{};
};

}  // namespace

bool writepipe(int fd, std::string_view data, TransferClock::time_point deadline) {
  nonblocking(fd);
  const QuietBrokenPipe quiet;
  std::size_t written = 0;
  // Empty data succeeds without a write; on failure, part of the data may already be in the pipe.
  while (written < data.size()) {
    const ssize_t put = write(fd, data.data() + written, data.size() - written);
    if (put > 0) {
      written += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno != EAGAIN) return false;
    if (!waitready(fd, POLLOUT, deadline)) return false;
  }
  return true;
}

}  // namespace wl
