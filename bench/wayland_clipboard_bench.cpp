// The clipboard work of an expansion on Wayland, through data-control, on
// the compositor of WAYLAND_DISPLAY (measure_wayland_clipboard.sh starts a
// test desktop): saving a line of text that another program (wl-copy)
// offers, and taking the clipboard for the paste text and putting the saved
// text back.
//
//   BM_savetext              reading every format wl-copy offers
//   BM_pasteandrestore       the paste text offered, then the saved text again

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/wayland/data_control_clipboard.h"

namespace wl {
namespace {

constexpr const char* kUserText = "Kind regards from the clipboard";

bool offeredbywlcopy() {
  const std::string command = std::string("wl-copy -- '") + kUserText + "'";
  if (std::system(command.c_str()) != 0) return false;
  for (int i = 0; i < 100; ++i) {
    const std::string check =
        std::string("test \"$(wl-paste --no-newline)\" = '") + kUserText + "'";
    if (std::system(check.c_str()) == 0) return true;
  }
  return false;
}

void BM_savetext(benchmark::State& state) {
  if (!offeredbywlcopy()) return state.SkipWithError("wl-copy does not serve the clipboard");
  DataControlClipboard clipboard;
  std::size_t formats = 0;
  for (auto _ : state) {
    const SavedSelections saved = clipboard.save(false);
    formats = saved.clipboard.formats.size();
    benchmark::DoNotOptimize(saved);
  }
  state.counters["formats"] = static_cast<double>(formats);
}

void BM_pasteandrestore(benchmark::State& state) {
  if (!offeredbywlcopy()) return state.SkipWithError("wl-copy does not serve the clipboard");
  DataControlClipboard clipboard;
  const SavedSelections saved = clipboard.save(false);
  if (saved.clipboard.text() != kUserText) return state.SkipWithError("nothing saved");
  for (auto _ : state) {
    clipboard.settext("Grüße aus Köln", {.paste = true});
    clipboard.restore(saved);
  }
  if (clipboard.text() != kUserText) state.SkipWithError("the user's text did not come back");
}

BENCHMARK(BM_savetext)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_pasteandrestore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
