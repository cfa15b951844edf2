// Whole main games of five computer players, from the opening spin to the final's hand-over.
#include "rounds_show.h"

#include "core/Settings_impl.h"
#include "platform/Random.h"

#include <chrono>

namespace {

using roundstest::Rounded;

// Follows the money through every question and every round's end and checks each count against
// what it had to move.
class MoneyLedger {
public:
  void OnTransition(const std::pair<int, int>& tr) {
    const auto& m = F->money;
    const int from = tr.first, to = tr.second;
    if (from == 3 && to == 4) {
      if (!bonusChecked) {
        for (int p = 1; p <= 5; ++p) EXPECT_EQ(m[p], 1000) << "bonus of player " << p;
        bonusChecked = true;
      }
      snapshot = m;
      asker = currentHatch;
      answerer = chooseplayer;
      round = currentRound;
      right = F->chosenAnswer == F->rightAnswerSlot;
      ++questions;
    } else if (from == 5 && to == 0) {
      EXPECT_TRUE(right);
      EXPECT_EQ(currentHatch, answerer) << "the right answerer asks next";
      for (int p = 1; p <= 5; ++p) {
        const int want = p == answerer ? Rounded(snapshot[p] + round * 1000).first : snapshot[p];
        EXPECT_EQ(m[p], want) << "pay of a right answer, player " << p;
      }
      ++rightAnswers;
    } else if (from == 5 && to == 7) {
      EXPECT_FALSE(right);
      const auto [askerSum, added] = Rounded(snapshot[asker] + snapshot[answerer]);
      for (int p = 1; p <= 5; ++p) {
        const int want = p == asker ? askerSum : p == answerer ? added : snapshot[p];
        EXPECT_EQ(m[p], want) << "transfer from " << answerer << " to " << asker << ", player " << p;
      }
      snapshot = m;
    } else if (from == 7 && to == 13) {
      for (int p = 1; p <= 5; ++p) EXPECT_EQ(m[p], p == answerer ? 0 : snapshot[p]) << "fall, player " << p;
      EXPECT_FALSE(F->isPlayerInGame[answerer]);
      ++falls;
    } else if (from == 7 && to == 0) {
      for (int p = 1; p <= 5; ++p) EXPECT_EQ(m[p], snapshot[p]) << "save, player " << p;
      EXPECT_EQ(currentHatch, answerer) << "the saved answerer asks next";
      ++saves;
    } else if (from == 8 && to == 9) {
      snapshot = m;
      if (leader >= 0) {
        EXPECT_FALSE(openHatches[leader + 1]) << "the leader's hatch stays closed";
      }
      int drawn = 0;
      for (int h = 0; h < 6; ++h) {
        if (!openHatches[h]) continue;
        ++drawn;
        EXPECT_TRUE(h >= 1 && F->isPlayerInGame[h]) << "sudden death draws a player in the game";
      }
      EXPECT_EQ(drawn, 1);
    } else if (from == 9 && to == 10) {
      const int victim = chooseplayer;
      int left = 0;
      for (int p = 1; p <= 5; ++p) left += F->isPlayerInGame[p] ? 1 : 0;
      const int share = snapshot[victim] / left;
      for (int p = 1; p <= 5; ++p) {
        int want = 0;
        if (p != victim) {
          want = F->isPlayerInGame[p] ? snapshot[p] + share : snapshot[p];
          if (F->isPlayerInGame[p] && want % 100 > 97) want += 100 - want % 100;
        }
        EXPECT_EQ(m[p], want) << "share of player " << victim << "'s money, player " << p;
      }
      ++suddenDeaths;
    } else if (from == 10) {
      // Each round removes exactly one player.
      int left = 0;
      for (int p = 1; p <= 5; ++p) left += F->isPlayerInGame[p] ? 1 : 0;
      EXPECT_EQ(left, to == 20 ? 1 : 6 - currentRound);
    }
  }

  boost::array<int, 6> snapshot = {};
  int asker = 0, answerer = 0, round = 0;
  bool right = false, bonusChecked = false;
  int questions = 0, rightAnswers = 0, falls = 0, saves = 0, suddenDeaths = 0;
};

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
