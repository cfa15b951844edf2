// Reading question bases. The count field of the file holds four digits, so 9999 questions is
// the largest base the format can describe; the figure per question scales it to 20,000.
#include "bench_memory.h"
#include "core/Base.h"

#include <BaseWriter.h>
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kLargest = 9999;

// A base of n questions. full: every field filled to its width and 32 accepted answers for each
// final question, the most a base can hold; otherwise texts of a usual length.
QByteArray MakeBase(int n, bool full) {
  QVector<makebase::Record> records;
  records.reserve(n);
  for (int i = 0; i < n; ++i) {
    const int round = i % 5 + 1;
    makebase::Record r;
    r.round = QChar('0' + round);
    r.stage = round == 5 ? QChar('0' + i % 4) : QChar(' ');
    const int textChars = full ? 255 : 110, answerChars = full ? 40 : 18, commentChars = full ? 255 : 80;
    r.text = QString("Вопрос номер %1: ").arg(i).leftJustified(textChars, QChar(u'ж'));
    const int answers = round == 5 ? (full ? 32 : 3) : round + 1;
    for (int a = 0; a < answers; ++a)
      r.answers.append(QString("Ответ %1").arg(a).leftJustified(answerChars, QChar(u'ю')));
    r.right = QChar('0' + i % (round == 5 ? 1 : round + 1));
    r.comment = QString("Заметка для ведущего %1").arg(i).leftJustified(commentChars, QChar(u'э'));
    records.append(r);
  }
  return makebase::EncodeBase(records, "Большая база");
}

struct Folder {
  QTemporaryDir dir;
  Folder(int n, bool full) {
    QDir(dir.path()).mkpath("base");
    QFile f(dir.path() + "/base/big.dat");
    if (f.open(QIODevice::WriteOnly)) f.write(MakeBase(n, full));
    QDir::setCurrent(dir.path());
  }
};

void BM_LoadBase(benchmark::State& state) {
  const int n = int(state.range(0));
  Folder folder(n, state.range(1) != 0);
  TarvexBase base;
  for (auto _ : state) {
    if (!base.LoadFromFile("big.dat")) {
      state.SkipWithError("the base did not load");
      return;
    }
    benchmark::DoNotOptimize(base.count);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["questions"] = base.count;
  state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_LoadBase)
    ->ArgNames({"questions", "full"})
    ->Args({1000, 0})
    ->Args({kLargest, 0})
    ->Args({kLargest, 1})
    ->Unit(benchmark::kMillisecond);

// The questions of one whole game (26 round questions and three final stages) from the largest
// base, with the run's memory of drawn positions growing game after game.
void BM_PickGame(benchmark::State& state) {
  Folder folder(kLargest, false);
  TarvexBase base;
  base.LoadFromFile("big.dat");
  const int perRound[] = {8, 7, 7, 4};
  for (auto _ : state) {
    for (int r = 0; r < 4; ++r)
      for (int i = 0; i < perRound[r]; ++i) benchmark::DoNotOptimize(base.PickQuestion(r + 1, 0));
    for (int stage = 1; stage <= 3; ++stage) benchmark::DoNotOptimize(base.PickQuestion(5, stage));
  }
  state.counters["used"] = double(usedQuestionIndices.size());
}
BENCHMARK(BM_PickGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
