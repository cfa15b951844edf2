// The TV screen's cost in memory: built hidden (its stored pictures stay encoded), then drawn once
// in every layout (only what it shows is decoded). The counters are resident megabytes added.
#include "bench_memory.h"
#include "host/uTVScreen.h"
#include "platform/Forms.h"

#include <benchmark/benchmark.h>

#include <QWidget>

static void BM_TVScreenHiddenThenDrawn(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize();
  // The first round counts: later ones reuse the memory the first has given back.
  double hidden = -1, drawn = -1;
  for (auto _ : state) {
    const double before = ResidentMegabytes();
    fTVScreen = new TfTVScreen(Application);
    if (hidden < 0) hidden = ResidentMegabytes() - before;
    for (int layout = 1; layout <= 5; ++layout) {
      TVScreenSetRoundLayout(layout);
      benchmark::DoNotOptimize(fTVScreen->Widget()->grab().cacheKey());
    }
    if (drawn < 0) drawn = ResidentMegabytes() - before;
    delete fTVScreen;
    fTVScreen = nullptr;
  }
  state.counters["rss_hidden_MB"] = hidden;
  state.counters["rss_drawn_MB"] = drawn;
}
BENCHMARK(BM_TVScreenHiddenThenDrawn)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
