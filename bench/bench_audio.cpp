// Loading the game's 30 sounds from the generated game folder: read, decode, hand to the output.
#include "bench_memory.h"
#include "core/Audio.h"
#include "core/Gfxcache.h"
#include "platform/SoundOut.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <cstdlib>

static void BM_AudioLoadSounds(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (!QDir::setCurrent(VQ_GAME_DIR)) {
    state.SkipWithError("no game folder; build the vq_game_folder target");
    return;
  }
  const double before = ResidentMegabytes();
  double afterFirst = 0;
  for (auto _ : state) {
    effectSounds.clear();
    musicSounds.clear();
    AudioLoadSounds(nullptr);
    benchmark::DoNotOptimize(effectSounds.size());
    if (afterFirst == 0) afterFirst = ResidentMegabytes();
  }
  // What the game holds after its one load, beside what the process held before it.
  state.counters["rss_before_MB"] = before;
  state.counters["rss_loaded_MB"] = afterFirst;
  int64_t fileBytes = 0;
  uint64_t pcmBytes = 0;
  for (const SoundGroup* group : {&musicSounds, &effectSounds})
    for (const auto& entry : *group) {
      fileBytes += entry.second->data->Size();
      pcmBytes += SoundChannelGetLength(entry.second->handle);
    }
  state.counters["pcm_MB"] = double(pcmBytes) / (1024.0 * 1024.0);
  state.counters["sounds"] = double(musicSounds.size() + effectSounds.size());
  state.counters["file_MB"] = double(fileBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_AudioLoadSounds)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the loading screen does before the settings: every picture, then every sound. The first
// iteration's resident memory is what the game holds once loaded.
static void BM_PicturesAndSounds(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (!QDir::setCurrent(VQ_GAME_DIR)) {
    state.SkipWithError("no game folder; build the vq_game_folder target");
    return;
  }
  double afterFirst = 0;
  for (auto _ : state) {
    GfxCache::ReleaseInstance();
    effectSounds.clear();
    musicSounds.clear();
    benchmark::DoNotOptimize(GfxCache::Instance().get());
    AudioLoadSounds(nullptr);
    if (afterFirst == 0) afterFirst = ResidentMegabytes();
  }
  state.counters["rss_loaded_MB"] = afterFirst;
}
BENCHMARK(BM_PicturesAndSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
