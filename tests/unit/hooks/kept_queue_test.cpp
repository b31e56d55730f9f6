#include "hooks/kept_queue.h"

#include <gtest/gtest.h>

#include <deque>

namespace wl {
namespace {

// Pushes and takes in a pattern that wraps the storage again and again: the
// order is kept, and the storage stops growing once it holds the longest run.
TEST(KeptQueue, KeepsTheOrderAndItsStorage) {
  KeptQueue<int> queue;
  std::deque<int> expected;
  int next = 0;
  std::size_t warmcapacity = 0;
  for (int round = 0; round < 200; ++round) {
    const int pushes = 1 + round % 7;
    const int takes = 1 + (round * 5) % 7;
    for (int i = 0; i < pushes; ++i) {
      queue.push(next);
      expected.push_back(next++);
    }
    for (int i = 0; i < takes && !expected.empty(); ++i) {
      ASSERT_FALSE(queue.empty());
      ASSERT_EQ(queue.take(), expected.front());
      expected.pop_front();
    }
    ASSERT_EQ(queue.size(), expected.size());
    if (round == 100) warmcapacity = queue.capacity();
  }
  EXPECT_EQ(queue.capacity(), warmcapacity) << "grew after the longest run was known";
  while (!expected.empty()) {
    EXPECT_EQ(queue.take(), expected.front());
    expected.pop_front();
  }
  EXPECT_TRUE(queue.empty());
}

TEST(KeptQueue, ClearEmptiesButKeepsTheStorage) {
  KeptQueue<int> queue;
  for (int i = 0; i < 50; ++i) queue.push(i);
  const std::size_t capacity = queue.capacity();
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.capacity(), capacity);
  queue.push(7);
  EXPECT_EQ(queue.take(), 7);
}

}  // namespace
}  // namespace wl
