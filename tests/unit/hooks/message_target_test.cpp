#include "base/message_target.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "hook_test_support.h"

namespace wl {
namespace {

TEST(MessageTarget, DeliversPostedMessagesWholeAndInOrder) {
  MessageTarget target;
  ASSERT_TRUE(postmessage(target.handle(), {1124, 256, 0}));
  ASSERT_TRUE(postmessage(target.handle(), {0x1400, 0x0201, -7}));
  auto first = target.take();
  auto second = target.take();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->number, 1124u);
  EXPECT_EQ(first->wparam, 256);
  EXPECT_EQ(second->number, 0x1400u);
  EXPECT_EQ(second->wparam, 0x0201);
  EXPECT_EQ(second->lparam, -7);
  EXPECT_FALSE(target.take());
}

// Everything waiting comes in one go, in order, also beyond one batch.
TEST(MessageTarget, TakeAllHandsOutEveryWaitingMessageInOrder) {
  MessageTarget target;
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(postmessage(target.handle(), {5, i, -i}));
  std::vector<std::int64_t> taken;
  target.takeall([&](const Message& message) {
    EXPECT_EQ(message.number, 5u);
    EXPECT_EQ(message.lparam, -message.wparam);
    taken.push_back(message.wparam);
  });
  ASSERT_EQ(taken.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(taken[i], i);
  EXPECT_FALSE(target.take());
  int calls = 0;
  target.takeall([&](const Message&) { ++calls; });
  EXPECT_EQ(calls, 0) << "nothing waits";
}

TEST(MessageTarget, PostingToNoTargetFails) {
  EXPECT_FALSE(postmessage(kNoMessageTarget, {1, 2, 3}));
}

// A full queue makes the poster wait, not lose messages: a reader that
// starts late still gets every message in order.
TEST(MessageTarget, FullQueueWaitsForTheReader) {
  MessageTarget target;
  constexpr int kCount = 20000;  // far beyond what a pipe buffers
  std::thread poster([&] {
    for (int i = 0; i < kCount; ++i) postmessage(target.handle(), {7, i, 0});
  });
  int expected = 0;
  while (expected < kCount) {
    auto message = test::waitmessage(target, 10000);
    ASSERT_TRUE(message) << "stalled at " << expected;
    ASSERT_EQ(message->wparam, expected);
    ++expected;
  }
  poster.join();
}

TEST(MessageTarget, CancelEndsAWaitForRoomAndKeepsWhatWasPosted) {
  MessageTarget target;
  MessageTarget cancel;
  ASSERT_TRUE(postmessage(cancel.handle(), {1, 0, 0}));  // cancel.readfd() is now readable
  int posted = 0;
  while (postmessage(target.handle(), {1, posted, 0}, cancel.readfd())) ++posted;
  EXPECT_GT(posted, 100);
  int drained = 0;
  while (auto message = target.take()) EXPECT_EQ(message->wparam, drained++);
  EXPECT_EQ(drained, posted);
}

}  // namespace
}  // namespace wl
