// Building the picture cache from the generated game folder: the 102 pictures of the game, read
// and decoded as the loading screen does it.
#include "bench_memory.h"
#include "core/Gfxcache.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStringList>

// The pictures are read from the generated game folder.
static bool InGameFolder(benchmark::State& state) {
  if (QDir::setCurrent(VQ_GAME_DIR)) return true;
  state.SkipWithError("no game folder; build the vq_game_folder target");
  return false;
}

static void BM_GfxCacheCreate(benchmark::State& state) {
  if (!InGameFolder(state)) return;
  double afterFirst = 0;
  for (auto _ : state) {
    GfxCache::ReleaseInstance();
    benchmark::DoNotOptimize(GfxCache::Instance().get());
    if (afterFirst == 0) afterFirst = ResidentMegabytes();
  }
  GfxCache::ReleaseInstance();
  state.counters["rss_loaded_MB"] = afterFirst;
}
BENCHMARK(BM_GfxCacheCreate)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same pictures one after another, for comparison with the cache's side-by-side decoding.
static void BM_DecodeOneByOne(benchmark::State& state) {
  if (!InGameFolder(state)) return;
  QStringList files;
  for (int i = 1; i <= 56; ++i) files << QStringLiteral("data\\pulse\\pulse_%1.png").arg(i);
  for (int i = 0; i <= 20; ++i) files << QStringLiteral("data\\%1sec.png").arg(i);
  for (int i = 0; i <= 12; ++i) files << QStringLiteral("Data\\рычаг_%1.png").arg(i);
  for (int k = 1; k <= 4; ++k) files << QStringLiteral("Data\\splash-%1.png").arg(k);
  for (const char* name : {"place.png", "vq_quest.png", "Place_red_zero.png", "Place_red_zero2.png",
                           "quest_correct.png", "quest_incorrect.png", "Final.png", "menu_bg.jpg"})
    files << QStringLiteral("Data\\") + QLatin1String(name);
  for (auto _ : state)
    for (const QString& f : files) benchmark::DoNotOptimize(TPicture::Decode(f).constBits());
}
BENCHMARK(BM_DecodeOneByOne)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
