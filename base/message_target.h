#pragma once
// Messages to the program: a message target is a pipe whose write end is the
// handle that the hook libraries post to. Posting is safe from any thread:
// one message is one pipe write of less than PIPE_BUF bytes, so messages
// never interleave. The program's event loop watches one descriptor of the
// target, which also wakes for the target's message sources
// (hooks/message_source.h): producers read on the target's own thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wl {

struct Message {
  std::uint32_t number = 0;
  std::int64_t wparam = 0;
  std::int64_t lparam = 0;
};

// A handle names a message target inside this process; -1 is none.
using MessageHandle = std::int32_t;
inline constexpr MessageHandle kNoMessageTarget = -1;

struct MessageSource;

class MessageTarget {
 public:
  MessageTarget();  // raises std::system_error when its descriptors cannot be made
  ~MessageTarget();
  MessageTarget(const MessageTarget&) = delete;
  MessageTarget& operator=(const MessageTarget&) = delete;

  MessageHandle handle() const { return writefd_; }
  // Becomes readable when messages may wait: posted ones, or news of a
  // source. Taking them all makes it quiet again.
  int readfd() const { return epollfd_; }
  // The next waiting message, or nothing when none waits. Never blocks.
  std::optional<Message> take();
  // Up to out.size() waiting messages; how many. Fewer than asked for: none
  // waited any more. Never blocks. Without sources, one read of the queue.
  std::size_t takewaiting(std::span<Message> out);
  // Hands every waiting message to `handle` in order, batch by batch. A
  // handler may take messages itself. Never blocks.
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
  struct Source {
    const MessageSource* source;
    int fd;                 // the target's copy of the source's descriptor; -1: not watched
    bool due;               // to be read whether its descriptor is readable or not
    std::uint32_t ready;    // what the descriptor has to tell (epoll events)
    std::int64_t deadline;  // when it wants to be read (steady clock, ns); 0: never
  };

  void closeall();
  std::size_t fill(std::span<Message> out);
  // Posted messages, the requests among them carried out, until `out` is full
  // or the queue empty; false when more may wait in the queue.
  bool readqueue(std::span<Message> out, std::size_t& count);
  bool request(std::uint32_t number, std::int64_t wparam);
  // Which descriptors have news; whether the queue has.
  bool pollready();
  void readsources(std::span<Message> out, std::size_t& count);
  void attach(const MessageSource* source);
  void detach(const MessageSource* source);
  void stopwatching(Source& source);
  // The timer wakes the target at the earliest deadline of its sources.
  void armtimer();

  int readfd_ = -1;
  int writefd_ = -1;
  int epollfd_ = -1;
  int timerfd_ = -1;
  std::vector<Source> sources_;
  bool timerfired_ = false;
  std::int64_t armed_ = 0;  // when the timer goes off; 0: not set
  // What take() has read ahead.
  std::array<Message, 32> held_{};
  std::size_t heldfirst_ = 0;
  std::size_t heldcount_ = 0;
};

// Posts `message` to `target`. When the target's queue is full it waits until
// there is room, or until `cancelfd` (when not -1) becomes readable. False when
// the target is gone or the wait was cancelled.
bool postmessage(MessageHandle target, const Message& message, int cancelfd = -1);

}  // namespace wl
