// Loading and saving the settings file with a long list of question bases (the budget: 16,000
// bases each way well under 50 ms).
#include "core/Settings_impl.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A settings file as the game writes it, with n bases registered.
QByteArray MakeSettings(int n) {
  QString text = QStringLiteral(
      "[Global]\nFullScreen=0\nWidth=1280\nHeight=720\nLeft=10\nTop=10\nSound=1\nSoundVolume=80\n"
      "Music=1\nMusicVolume=60\nHostMode=0\ntwitchMechanismEnabled=0\ntwitchInteractiveEnabled=0\n"
      "LastBase=main.dat\nTwitchNickName=ведущий\nTwitchOAuth=\nTwitchIrc=#канал\n[Players]\n");
  for (int i = 1; i <= 5; ++i) text += QStringLiteral("Player%1=Игрок %1\nPlayerType%1=%2\n").arg(i).arg(i - 1);
  text += QStringLiteral("[Bases]\n");
  for (int i = 0; i < n; ++i)
    text += QStringLiteral("basename%1=База вопросов номер %1\nbase%1=base%1.dat\n").arg(i);
  return text.toUtf8();
}

struct Folder {
  QTemporaryDir dir;
  QByteArray original;
  explicit Folder(int n) : original(MakeSettings(n)) {
    QDir::setCurrent(dir.path());
    Restore();
  }
  void Restore() const {
    QFile f(QStringLiteral("settings.cfg"));
    if (f.open(QIODevice::WriteOnly)) f.write(original);
  }
};

void BM_SettingsLoad(benchmark::State& state) {
  const int n = int(state.range(0));
  Folder folder(n);
  TSettings* s = TSettings::Instance();
  for (auto _ : state) {
    if (!s->Load(QStringLiteral(".\\settings.cfg")) || s->BaseNames->Count() != n) {
      state.SkipWithError("the settings did not load");
      break;
    }
  }
  state.counters["bases"] = double(s->Bases.size());
  delete s;
}
BENCHMARK(BM_SettingsLoad)->ArgName("bases")->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The file lists the bases in number order, the save in name order ("номер 10" before "номер 2"),
// so every save renumbers nearly every pair, as after adding a base near the front of the list.
void BM_SettingsSave(benchmark::State& state) {
  const int n = int(state.range(0));
  Folder folder(n);
  TSettings* s = TSettings::Instance();
  s->Load(QStringLiteral(".\\settings.cfg"));
  for (auto _ : state) {
    state.PauseTiming();
    folder.Restore();
    state.ResumeTiming();
    try {
      s->Save();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  state.counters["file_kB"] = double(QFile(QStringLiteral("settings.cfg")).size()) / 1024.0;
  delete s;
}
BENCHMARK(BM_SettingsSave)->ArgName("bases")->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
