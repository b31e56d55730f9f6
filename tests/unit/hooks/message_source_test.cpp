#include "base/message_source.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "base/message_target.h"

namespace wl {
namespace {

constexpr std::uint32_t kSourceMessage = 1124;

bool readable(int fd, int timeoutms) {
  pollfd wait{fd, POLLIN, 0};
  return poll(&wait, 1, timeoutms) > 0;
}

std::int64_t steadyafter(std::chrono::milliseconds delay) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             (std::chrono::steady_clock::now() + delay).time_since_epoch())
      .count();
}

// A source whose news arrive as bytes on a pipe: each byte becomes a
// message with that byte as its parameter once the source is read.
class PipeSource {
 public:
  PipeSource() {
    int fds[2];
    EXPECT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    readfd_ = fds[0];
    writefd_ = fds[1];
    source_.fd = readfd_;
    source_.context = this;
    source_.read = [](void* context, SourceRead& read) {
      return static_cast<PipeSource*>(context)->read(read);
    };
  }
  ~PipeSource() {
    close(readfd_);
    closewriter();
  }
  PipeSource(const PipeSource&) = delete;
  PipeSource& operator=(const PipeSource&) = delete;

  const MessageSource& source() const { return source_; }
  void send(std::uint8_t byte) { ASSERT_EQ(write(writefd_, &byte, 1), 1); }
  void closewriter() {
    if (writefd_ >= 0) close(writefd_);
    writefd_ = -1;
  }
  // The next read asks to be read again after `delay`.
  void askagainafter(std::chrono::milliseconds delay) { deadline_ = steadyafter(delay); }

  int reads = 0;
  int hungupreads = 0;
  std::deque<std::int64_t> extra;  // handed out after the pipe's bytes

 private:
  std::size_t read(SourceRead& read) {
    ++reads;
    if (read.hungup) ++hungupreads;
    std::uint8_t bytes[256];
    const ssize_t got = read.hungup ? 0 : ::read(readfd_, bytes, sizeof bytes);
    for (ssize_t i = 0; i < got; ++i) extra.push_front(bytes[got - 1 - i]);
    std::size_t count = 0;
    while (count < read.room && !extra.empty()) {
      read.out[count++] = {kSourceMessage, extra.front(), 0};
      extra.pop_front();
    }
    read.deadline = deadline_;
    deadline_ = 0;
    return count;
  }

  MessageSource source_;
  int readfd_ = -1;
  int writefd_ = -1;
  std::int64_t deadline_ = 0;
};

std::vector<std::int64_t> takeparameters(MessageTarget& target) {
  std::vector<std::int64_t> taken;
  target.takeall([&](const Message& message) { taken.push_back(message.wparam); });
  return taken;
}

// Posted messages and a source's messages come through the one descriptor,
// and taking everything leaves it quiet.
TEST(MessageSource, IsReadWhenItsDescriptorHasNews) {
  MessageTarget target;
  PipeSource source;
  ASSERT_TRUE(attachsource(target.handle(), source.source()));
  EXPECT_TRUE(takeparameters(target).empty());
  EXPECT_FALSE(readable(target.readfd(), 0)) << "quiet without news";

  source.send(1);
  source.send(2);
  ASSERT_TRUE(readable(target.readfd(), 1000));
  ASSERT_TRUE(postmessage(target.handle(), {kSourceMessage, 9, 0}));
  EXPECT_EQ(takeparameters(target), (std::vector<std::int64_t>{9, 1, 2}));
  EXPECT_FALSE(readable(target.readfd(), 0));

  const int reads = source.reads;
  EXPECT_FALSE(target.take());
  EXPECT_EQ(source.reads, reads) << "a quiet source is not asked";
  source.send(3);
  ASSERT_TRUE(readable(target.readfd(), 1000));
  const auto one = target.take();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->wparam, 3);
}

TEST(MessageSource, MoreMessagesThanOneBatchAllCome) {
  MessageTarget target;
  PipeSource source;
  for (int i = 0; i < 100; ++i) source.extra.push_back(i);
  ASSERT_TRUE(attachsource(target.handle(), source.source()));
  const std::vector<std::int64_t> taken = takeparameters(target);
  ASSERT_EQ(taken.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(taken[i], i);
}

// The source's library may be unloaded right after it asked to be detached:
// the target must not read it again, even with its news waiting.
TEST(MessageSource, IsNeverReadAfterTheRequestToDetachIt) {
  MessageTarget target;
  PipeSource source;
  ASSERT_TRUE(attachsource(target.handle(), source.source()));
  EXPECT_TRUE(takeparameters(target).empty());
  source.send(1);
  ASSERT_TRUE(detachsource(target.handle(), source.source()));
  const int reads = source.reads;
  EXPECT_TRUE(takeparameters(target).empty());
  EXPECT_EQ(source.reads, reads);
  EXPECT_FALSE(readable(target.readfd(), 0)) << "its descriptor is no longer watched";

  // Attached and detached before the target looked: never read at all.
  PipeSource brief;
  brief.send(2);
  ASSERT_TRUE(attachsource(target.handle(), brief.source()));
  ASSERT_TRUE(detachsource(target.handle(), brief.source()));
  EXPECT_TRUE(takeparameters(target).empty());
  EXPECT_EQ(brief.reads, 0);
}

TEST(MessageSource, ItsDeadlineWakesTheTarget) {
  MessageTarget target;
  PipeSource source;
  source.askagainafter(std::chrono::milliseconds(20));
  ASSERT_TRUE(attachsource(target.handle(), source.source()));
  EXPECT_TRUE(takeparameters(target).empty());
  source.extra.push_back(7);  // what the source has once its deadline came
  ASSERT_TRUE(readable(target.readfd(), 5000)) << "no wake-up at the deadline";
  EXPECT_EQ(takeparameters(target), std::vector<std::int64_t>{7});
  EXPECT_FALSE(readable(target.readfd(), 50)) << "no deadline asked for, no wake-up";
}

TEST(MessageSource, OneThatHungUpIsToldOnceAndNotWatchedAnyMore) {
  MessageTarget target;
  PipeSource source;
  ASSERT_TRUE(attachsource(target.handle(), source.source()));
  EXPECT_TRUE(takeparameters(target).empty());
  source.closewriter();
  ASSERT_TRUE(readable(target.readfd(), 1000));
  EXPECT_TRUE(takeparameters(target).empty());
  EXPECT_EQ(source.hungupreads, 1);
  EXPECT_FALSE(readable(target.readfd(), 0));
}

}  // namespace
}  // namespace wl
