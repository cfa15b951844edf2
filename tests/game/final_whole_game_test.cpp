// Whole games of five computer players, one of each level, from the opening spin to the total.
//
// A seed stands for a game: the clock starts that many seconds later, so every stop of the
// mechanism reseeds the draws differently. The seeds below were picked so that every way a
// final can end occurs among them; a change in the show's timing changes which game a seed
// gives, and DISABLED_PrintEnding (run with VQ_SEED=n) shows what a seed gives now.
#include "game_driver.h"

#include <cstdio>

namespace {

using vqtest::FinalEnding;
using vqtest::FinalRecord;

struct SeededGame {
  int seed;
  FinalEnding ending;
  bool wentOn;  // the finalist went on at least once
};

const SeededGame kGames[] = {
    {1, FinalEnding::TookTheMoney, true},      {3, FinalEnding::WonStageThree, true},
    {15, FinalEnding::Fell, false},            {49, FinalEnding::Fell, true},
    {53, FinalEnding::TookTheMoney, true},     {79, FinalEnding::TookTheMoney, false},
    {84, FinalEnding::WonStageThree, true},    {90, FinalEnding::Fell, true},
    {119, FinalEnding::WonStageThree, true},   {343, FinalEnding::SavedAtStageThree, true},
};

class WholeGameTest : public vqtest::GameTest {
protected:
  // Only the asker spins (the opening one, a tie at a round's opening) need a person: he starts
  // the lights with Space and stops them a little later.
  void PlayComputersToTheEnd(int seed, FinalRecord& record) {
    Settings()->PlayerType = {{1, 2, 3, 4, 5}};
    Advance(std::int64_t(seed) * 1000);
    ASSERT_TRUE(StartGame());
    record.Attach();
    const std::int64_t limit = Time().NowMs() + 3600 * 1000;
    while (!vqtest::FinalEnded()) {
      ASSERT_LT(Time().NowMs(), limit) << "the game did not end; state " << F->gameState;
      ASSERT_TRUE(HandledExceptions().empty()) << HandledExceptions().front().toStdString();
      RunUntil([&] { return vqtest::FinalEnded() || F->imgLiver->Enabled(); }, 3600 * 1000);
      if (F->imgLiver->Enabled()) {
        ASSERT_EQ(currentRound, -1) << "only an asker spin waits for a person";
        vqtest::PressKey(F, VK_SPACE);
        Advance(1000 + 100 * seed);
        vqtest::PressKey(F, VK_SPACE);
      }
    }
    record.Observe();
  }
};

class SeededWholeGameTest : public WholeGameTest, public ::testing::WithParamInterface<SeededGame> {};

TEST_P(SeededWholeGameTest, EndsParkedWithTheMoneyItsEndingGives) {
  const SeededGame& game = GetParam();
  FinalRecord record;
  PlayComputersToTheEnd(game.seed, record);
  ASSERT_TRUE(vqtest::FinalEnded());
  EXPECT_FALSE(vqtest::AnyShowTimerRunning());
  EXPECT_TRUE(HandledExceptions().empty());

  int inGame = 0;
  for (int p = 1; p <= 5; ++p) inGame += F->isPlayerInGame[p] ? 1 : 0;
  EXPECT_EQ(inGame, 1);
  EXPECT_TRUE(F->isPlayerInGame[finalist + 1]);

  EXPECT_EQ(record.ending, game.ending) << "seed " << game.seed << " ended: " << vqtest::EndingName(record.ending);
  EXPECT_EQ(record.wentOn > 0, game.wentOn);

  // Each stage draws stage + 2 hatches; each prize counts in 8, 16 or 151 steps.
  for (size_t i = 0; i < record.drawnAtStage.size(); ++i) EXPECT_EQ(record.drawnAtStage[i], int(i) + 3);
  const int steps[] = {0, 8, 16, 151};
  ASSERT_EQ(record.prizeCounts.size(), record.stagesWon.size());
  for (size_t i = 0; i < record.stagesWon.size(); ++i)
    EXPECT_EQ(record.prizeCounts[i], steps[record.stagesWon[i]]);

  vqtest::ExpectMoneyOfEnding(record);
  EXPECT_TRUE(F->LabelMoney->Visible());

  // Parked: nothing runs and nothing changes any more.
  const auto moneyAtEnd = F->money;
  Advance(120000);
  EXPECT_EQ(F->gameState, 12);
  EXPECT_EQ(F->money, moneyAtEnd);
  EXPECT_FALSE(vqtest::AnyShowTimerRunning());
}

INSTANTIATE_TEST_SUITE_P(TenSeeds, SeededWholeGameTest, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<SeededGame>& info) {
                           return "Seed" + std::to_string(info.param.seed);
                         });

// The named games between them end the final in every way it can end.
TEST(SeededGames, CoverEveryEndingOfTheFinal) {
  for (FinalEnding e : {FinalEnding::TookTheMoney, FinalEnding::Fell, FinalEnding::SavedAtStageThree,
                        FinalEnding::WonStageThree}) {
    bool found = false;
    for (const SeededGame& g : kGames) found = found || g.ending == e;
    EXPECT_TRUE(found) << vqtest::EndingName(e);
  }
}

TEST_F(WholeGameTest, DISABLED_PrintEnding) {
  const int seed = qEnvironmentVariableIntValue("VQ_SEED");
  FinalRecord record;
  PlayComputersToTheEnd(seed, record);
  std::printf("seed %d: finalist %d level %d: %s, went on %d, saved %d, prize counts", seed, finalist + 1,
              Settings()->PlayerType[finalist], vqtest::EndingName(record.ending), record.wentOn,
              record.savedAndRepeated);
  for (int c : record.prizeCounts) std::printf(" %d", c);
  std::printf("\n");
}

}  // namespace
