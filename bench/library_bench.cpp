// The item library at the sizes a user's set can reach: 1k to 1M actions in
// groups of 100, triggers of 3 to 8 letters, texts of about 200 bytes. The
// argument of each benchmark is the number of actions.
//
//   BM_fillavailable  rebuilding the trigger index from the whole tree
//   BM_lookup         one typed word looked up in the index
//   BM_save           writing the tree as a set file (atomic, flushed)
//   BM_load           reading that set file back into a tree
//   BM_commit         the commit: protect, atomic write, index rebuild

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "bench/generated_set.h"
#include "library/set_file.h"
#include "library/working_set.h"
#include "platform/sodium/sodium_data_protection.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTextBytes = 200;

struct LoadedSet {
  ItemTree tree;
  TriggerIndex index;
  std::vector<std::string> triggers;
};

// Each size is built once and kept: building a million actions costs more
// than most of what is measured on them.
LoadedSet& setof(std::size_t actions) {
  static std::map<std::size_t, std::unique_ptr<LoadedSet>> sets;
  auto& set = sets[actions];
  if (!set) {
    set = std::make_unique<LoadedSet>();
    set->triggers = bench::generateset(set->tree, {.actions = actions, .textbytes = kTextBytes});
    set->index.fillavailable(set->tree);
  }
  return *set;
}

// A folder of this run's own, removed at exit.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "wlbench.XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& scratch() {
  static Scratch folder;
  return folder.path();
}

std::size_t actionsof(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}

void BM_fillavailable(benchmark::State& state) {
  LoadedSet& set = setof(actionsof(state));
  TriggerIndex index;
  for (auto _ : state) {
    index.fillavailable(set.tree);
    benchmark::DoNotOptimize(index.size());
  }
  state.SetComplexityN(state.range(0));
}

void BM_lookup(benchmark::State& state) {
  LoadedSet& set = setof(actionsof(state));
  // Words in a scattered order, so that each lookup starts cold as typing would.
  std::vector<std::string_view> words(set.triggers.begin(), set.triggers.end());
  std::shuffle(words.begin(), words.end(), std::mt19937(17));
  std::size_t next = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    found += set.index.lookup(words[next]).size();
    if (++next == words.size()) next = 0;
  }
  if (found < static_cast<std::size_t>(state.iterations())) {
    state.SkipWithError("a trigger of the set was not found");
  }
}

void BM_save(benchmark::State& state) {
  LoadedSet& set = setof(actionsof(state));
  const fs::path file = scratch() / ("save" + std::to_string(actionsof(state)) + ".wls");
  for (auto _ : state) savetreeviewtofile(set.tree, file);
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}

void BM_load(benchmark::State& state) {
  LoadedSet& set = setof(actionsof(state));
  const fs::path file = scratch() / ("load" + std::to_string(actionsof(state)) + ".wls");
  savetreeviewtofile(set.tree, file);
  for (auto _ : state) {
    ItemTree tree;
    loadtreeviewfromfile(tree, file);
    benchmark::DoNotOptimize(tree.toplevelcount());
    state.PauseTiming();  // freeing the tree is not part of loading it
    tree.clear();
    state.ResumeTiming();
  }
}

void BM_commit(benchmark::State& state) {
  LoadedSet& set = setof(actionsof(state));
  const fs::path program = scratch() / ("commit" + std::to_string(actionsof(state)));
  fs::create_directories(appdatafolder(program));
  SodiumDataProtection protection(scratch() / "key");
  WorkingSet workingset(program, protection);
  TriggerIndex index;
  for (auto _ : state) workingset.savetree(set.tree, index);
  if (index.size() != set.index.size()) state.SkipWithError("the commit lost triggers");
}

void everysize(benchmark::internal::Benchmark* benchmark) {
  benchmark->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_fillavailable)->Apply(everysize)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_lookup)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_save)->Apply(everysize);
BENCHMARK(BM_load)->Apply(everysize);
BENCHMARK(BM_commit)->Apply(everysize);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
