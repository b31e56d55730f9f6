// Handling an ordinary key event must not touch the heap: the engine sees
// every keystroke of the desktop. Counts every operator new of the process.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "standard_set.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace wl::test {
namespace {

TEST(KeyEvents, OrdinaryKeysDoNotAllocate) {
  StandardSet set;
  Options options;
  Replay replay(set.tree(), options);
  replay.desktop().log().setrecordqueries(false);
  const KeyDef letter = *characterkey(U'a');
  const KeyDef backspace = *namedkey("backspace");
  const KeyDef shift = *namedkey("shift");
  SimulatedCapture capture;
  const KeyEvent events[] = {capture.press(letter, 0),    capture.release(letter, 0),
                             capture.press(backspace, 0), capture.release(backspace, 0),
                             capture.press(shift, 0),     capture.release(shift, 0)};
  replay.run("type warm up\nkey shift");  // the buffers reach their working size
  const long before = allocations.load();
  for (int round = 0; round < 100; ++round) {
    for (const KeyEvent& event : events) {
      replay.engine().CPKeyHook1Key(event.states, event.names);
    }
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace wl::test
