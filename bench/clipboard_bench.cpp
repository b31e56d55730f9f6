// The time an expansion spends saving the user's clipboard before it pastes:
// a picture of 1 MB and of 10 MB, and a line of text, offered by another
// program (xclip, which sends more than 1 MB in parts as toolkits do) on a
// private Xvfb. The bound is 100 ms; what does not arrive by then is left
// out (counter "leftout").
//
//   BM_saveclipboard/1048576    a 1 MB picture (image/png)
//   BM_saveclipboard/10485760   a 10 MB picture
//   BM_saveclipboard/0          the text "Kind regards from the clipboard"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/x11/x11_clipboard.h"
#include "tests/unit/hooks/private_display.h"

namespace wl {
namespace {

int shell(const std::string& command) {
  return test::runprogram({"sh", "-c", command});
}

// xclip offers the file's bytes; waits until it serves them.
bool offer(const std::string& target, const std::string& bytes) {
  const auto path =
      std::filesystem::temp_directory_path() / ("wl-clipbench-" + std::to_string(getpid()));
  std::ofstream(path, std::ios::binary) << bytes;
  if (shell("xclip -i -selection clipboard -t " + target + " " + path.string()) != 0) return false;
  for (int i = 0; i < 200; ++i) {
    if (shell("xclip -o -selection clipboard -t " + target + " | cmp -s - " + path.string()) == 0) {
      std::filesystem::remove(path);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void BM_saveclipboard(benchmark::State& state) {
  test::PrivateDisplay display;
  if (!display.ready()) return state.SkipWithError(display.problem().c_str());
  const auto size = static_cast<std::size_t>(state.range(0));
  std::string bytes = "Kind regards from the clipboard";
  if (size > 0) {
    std::mt19937 random(7);
    bytes.assign(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
  }
  if (!offer(size > 0 ? "image/png" : "UTF8_STRING", bytes)) {
    return state.SkipWithError("xclip does not serve the clipboard");
  }
  X11Clipboard clipboard;
  std::size_t leftout = 0;
  for (auto _ : state) {
    const SavedSelections saved = clipboard.save(false);
    leftout += saved.clipboard.leftout.size();
    benchmark::DoNotOptimize(saved);
  }
  state.counters["leftout"] = static_cast<double>(leftout);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_saveclipboard)
    ->Arg(0)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
