#pragma once
// Messages to the program: a message target is a pipe whose read end the
// program's event loop watches; its write end is the handle that the hook
// libraries post to. Posting is safe from any thread: one message is one
// pipe write of less than PIPE_BUF bytes, so messages never interleave.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace wl {

struct Message {
  std::uint32_t number = 0;
  std::int64_t wparam = 0;
  std::int64_t lparam = 0;
};

// A handle names a message target inside this process; -1 is none.
using MessageHandle = std::int32_t;
inline constexpr MessageHandle kNoMessageTarget = -1;

class MessageTarget {
 public:
  MessageTarget();  // raises std::system_error when no pipe can be made
  ~MessageTarget();
  MessageTarget(const MessageTarget&) = delete;
  MessageTarget& operator=(const MessageTarget&) = delete;

  MessageHandle handle() const { return writefd_; }
  // Becomes readable when a message waits.
  int readfd() const { return readfd_; }
  // The next waiting message, or nothing when none waits. Never blocks.
  std::optional<Message> take();
  // Up to out.size() waiting messages with one read; how many. Fewer than
  // asked for: none waited any more. Never blocks.
  std::size_t takewaiting(std::span<Message> out);
  // Hands every waiting message to `handle` in order, a read for each batch
  // of them. A handler may take messages itself. Never blocks.
  template <typename Handle>
  void takeall(Handle&& handle) {
    std::array<Message, 32> batch;
    std::size_t count = 0;
    do {
      count = takewaiting(batch);
      for (std::size_t i = 0; i < count; ++i) handle(batch[i]);
    } while (count == batch.size());
  }

 private:
  int readfd_ = -1;
  int writefd_ = -1;
};

// Posts `message` to `target`. When the target's queue is full it waits until
// there is room, or until `cancelfd` (when not -1) becomes readable. False when
// the target is gone or the wait was cancelled.
bool postmessage(MessageHandle target, const Message& message, int cancelfd = -1);

}  // namespace wl
