// The cost of one key event through the engine, with a large set loaded, and
// the heap allocations it makes (counted by replacing operator new).
//
//   BM_keystroke  one ordinary character, press and release
//   BM_word       a five-letter word and Shift, matching nothing

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/generated_set.h"
#include "tests/unit/engine/allocation_counter.h"
#include "tools/wlreplay/replay.h"

namespace wl {
namespace {

// Random lower-case triggers of 3 to 10 letters in groups of 1000 actions.
constexpr bench::SetShape kShape{.actions = 100000, .groupsize = 1000, .longest = 10};

class Bench {
 public:
  Bench() : replay_(maketree(), options_) { replay_.desktop().log().setrecordqueries(false); }

  Engine& engine() { return replay_.engine(); }
  const TriggerIndex& index() const { return index_; }
  void clearlog() { replay_.desktop().log().clear(); }

  // Press and release of one key, as the key capture delivers them.
  std::vector<KeyEvent> stroke(const KeyDef& key) {
    return {capture_.press(key, 0), capture_.release(key, 0)};
  }

 private:
  ItemTree& maketree() {
    bench::generateset(tree_, kShape);
    index_.fillavailable(tree_);
    return tree_;
  }

  ItemTree tree_;
  TriggerIndex index_;
  Options options_;
  Replay replay_;
  SimulatedCapture capture_;
};

Bench& bench() {
  static Bench instance;
  return instance;
}

void feed(Engine& engine, const std::vector<KeyEvent>& events) {
  for (const KeyEvent& event : events) engine.CPKeyHook1Key(event.states, event.names);
}

void reportallocations(benchmark::State& state, long allocated, long events) {
  state.counters["allocs_per_event"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(events));
  state.counters["ns_per_event"] = benchmark::Counter(
      static_cast<double>(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_keystroke(benchmark::State& state) {
  Engine& engine = bench().engine();
  const std::vector<KeyEvent> letter = bench().stroke(*characterkey(U'a'));
  // A word cannot grow without end: every 100 letters a space ends it.
  const std::vector<KeyEvent> space = bench().stroke(*characterkey(U' '));
  feed(engine, space);
  long events = 0;
  long strokes = 0;
  const long before = test::allocationcount();
  for (auto _ : state) {
    feed(engine, letter);
    events += 2;
    if (++strokes % 100 == 0) {
      feed(engine, space);
      events += 2;
    }
  }
  const long allocated = test::allocationcount() - before;
  reportallocations(state, allocated, events);
  if (allocated > 0) state.SkipWithError("ordinary key events allocated on the heap");
}
BENCHMARK(BM_keystroke);

void BM_word(benchmark::State& state) {
  Engine& engine = bench().engine();
  std::string word = "qwxyz";
  while (!bench().index().lookup(word).empty()) word[0]++;
  std::vector<KeyEvent> events;
  for (const char c : word) {
    const std::vector<KeyEvent> stroke = bench().stroke(*characterkey(static_cast<char32_t>(c)));
    events.insert(events.end(), stroke.begin(), stroke.end());
  }
  const std::vector<KeyEvent> shift = bench().stroke(*namedkey("shift"));
  events.insert(events.end(), shift.begin(), shift.end());
  feed(engine, bench().stroke(*characterkey(U' ')));  // whatever was typed before ends here
  const long before = test::allocationcount();
  for (auto _ : state) feed(engine, events);
  reportallocations(state, test::allocationcount() - before,
                    static_cast<long>(events.size()) * static_cast<long>(state.iterations()));
  if (engine.lastword() != word) state.SkipWithError("the word did not reach matching");
}
BENCHMARK(BM_word);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
