// The item library at the sizes a user's set can reach: 1k to 1M actions in
// groups of 100, triggers of 3 to 8 letters, texts of about 200 bytes. The
// argument of each benchmark is the number of actions.
//
//   BM_IndexRebuild  rebuilding the trigger index from the whole tree
//   BM_Lookup        one typed word looked up in the index
//   BM_Save          writing the tree as a set file (atomic, flushed)
//   BM_Load          reading that set file back into a tree
//   BM_ReadValidate  what any load costs at least: reading the same file's
//                    bytes and checking them as UTF-8 (the yardstick for BM_Load)
//   BM_Commit        the commit: protect, atomic write, index rebuild

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <span>

#include "base/file_io.h"
#include "base/utf.h"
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

void BM_IndexRebuild(benchmark::State& state) {
  LoadedSet& set = setof(actionsof(state));
  // The program rebuilds the index it has: the commit after every change.
  TriggerIndex index;
  index.fillavailable(set.tree);
  for (auto _ : state) {
    index.fillavailable(set.tree);
    benchmark::DoNotOptimize(index.size());
  }
  state.SetComplexityN(state.range(0));
}

void BM_Lookup(benchmark::State& state) {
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

void BM_Save(benchmark::State& state) {
  LoadedSet& set = setof(actionsof(state));
  const fs::path file = scratch() / ("save" + std::to_string(actionsof(state)) + ".wls");
  for (auto _ : state) savetreeviewtofile(set.tree, file);
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}

// The set file of each size, written once and shared by the loading benchmarks.
const fs::path& savedset(std::size_t actions) {
  static std::map<std::size_t, fs::path> files;
  fs::path& file = files[actions];
  if (file.empty()) {
    file = scratch() / ("load" + std::to_string(actions) + ".wls");
    savetreeviewtofile(setof(actions).tree, file);
  }
  return file;
}

void BM_Load(benchmark::State& state) {
  const fs::path& file = savedset(actionsof(state));
  for (auto _ : state) {
    ItemTree tree;
    loadtreeviewfromfile(tree, file);
    benchmark::DoNotOptimize(tree.toplevelcount());
    state.PauseTiming();  // freeing the tree is not part of loading it
    tree.clear();
    state.ResumeTiming();
  }
}

// Every byte of the file checked as UTF-8; the binary parts of the file are
// not, so the check goes on after each byte that does not pass.
std::size_t invalidutf8bytes(std::span<const std::uint8_t> bytes) {
  std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t invalid = 0;
  while (!rest.empty()) {
    rest.remove_prefix(validutf8length(rest));
    if (rest.empty()) break;
    rest.remove_prefix(1);
    ++invalid;
  }
  return invalid;
}

void BM_ReadValidate(benchmark::State& state) {
  const fs::path& file = savedset(actionsof(state));
  for (auto _ : state) {
    const Bytes bytes = readfile(file);
    benchmark::DoNotOptimize(invalidutf8bytes(bytes));
  }
}

void BM_Commit(benchmark::State& state) {
  LoadedSet& set = setof(actionsof(state));
  const fs::path program = scratch() / ("commit" + std::to_string(actionsof(state)));
  fs::create_directories(ProgramFolders::portable(program).settings);
  SodiumDataProtection protection(scratch() / "key");
  WorkingSet workingset(ProgramFolders::portable(program), protection);
  TriggerIndex index;
  for (auto _ : state) workingset.savetree(set.tree, index);
  if (index.size() != set.index.size()) state.SkipWithError("the commit lost triggers");
}

void everysize(benchmark::internal::Benchmark* benchmark) {
  benchmark->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_IndexRebuild)->Apply(everysize)->Complexity(benchmark::oN);
BENCHMARK(BM_Lookup)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Save)->Apply(everysize);
BENCHMARK(BM_Load)->Apply(everysize);
BENCHMARK(BM_ReadValidate)->Apply(everysize);
BENCHMARK(BM_Commit)->Apply(everysize);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
