// Whole main games of five computer players, from the opening spin to the final's hand-over.
#include "rounds_show.h"

#include "core/Settings_impl.h"
#include "platform/Random.h"

#include <chrono>

namespace {

using roundstest::MoneyLedger;

class WholeMainGame : public roundstest::ShowTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeMainGame, FiveComputersPlayFromTheOpeningSpinToTheFinal) {
  const int seed = GetParam();
  // A different mix of levels and a different moment of every stop for each seed.
  const int levels[5] = {1 + seed % 5, 1 + (seed + 1) % 5, 1 + (seed + 3) % 5, 1 + (seed + 2) % 5, 1 + (seed * 7) % 5};
  SetPlayers({levels[0], levels[1], levels[2], levels[3], levels[4]});
  RandSeed(uint32_t(seed));
  Advance(seed * 1000);

  MoneyLedger ledger;
  onTransition = [&](const Transition& tr) { ledger.OnTransition(tr); };

  const auto started = std::chrono::steady_clock::now();
  OpeningSpin(700 + 300 * seed);
  ASSERT_TRUE(PlayUntil([] { return F->gameState == 20; }, 4LL * 3600 * 1000));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  RecordProperty("wall_seconds", std::to_string(seconds));
  RecordProperty("questions", ledger.questions);
  RecordProperty("right_answers", ledger.rightAnswers);
  RecordProperty("saves", ledger.saves);
  RecordProperty("sudden_deaths", ledger.suddenDeaths);
  RecordProperty("tie_spins", tieSpins);

  for (const Transition& tr : transitions)
    EXPECT_TRUE(roundstest::AllowedTransitions().count(tr)) << tr.first << " -> " << tr.second;
  EXPECT_EQ(negativeMoney, 0);
  EXPECT_EQ(ledger.falls + ledger.suddenDeaths, 4) << "one player falls in each round";
  EXPECT_GE(ledger.questions, 4);
  EXPECT_TRUE(ledger.bonusChecked);

  // The final's machine has taken over; the rounds' timers are off.
  EXPECT_EQ(currentRound, 5);
  EXPECT_TRUE(F->tmrWaitingFinal->Enabled());
  for (TTimer* t : {F->tmrWaiting, F->tmrTime, F->tmrMoney, F->tmrRotator, F->tmrDecided})
    EXPECT_FALSE(t->Enabled()) << t->Name().toStdString();
  int finalists = 0;
  for (int p = 1; p <= 5; ++p) finalists += F->isPlayerInGame[p] ? 1 : 0;
  EXPECT_EQ(finalists, 1);
  EXPECT_TRUE(HandledExceptions().empty()) << HandledExceptions().front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(TenSeeds, WholeMainGame, ::testing::Range(1, 11));

}  // namespace
