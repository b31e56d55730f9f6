// Handling an ordinary key event must not touch the heap: the engine sees
// every keystroke of the desktop. Counts every operator new of the process.

#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "standard_set.h"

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
  const long before = allocationcount();
  for (int round = 0; round < 100; ++round) {
    for (const KeyEvent& event : events) {
      replay.engine().CPKeyHook1Key(event.states, event.names);
    }
  }
  EXPECT_EQ(allocationcount() - before, 0);
}

}  // namespace
}  // namespace wl::test
