// Computer players: the odds of each level, the level tables' range check, the delay table, the
// computer asker's choice and the decision timer's lever.
#include "rounds_show.h"

#include "game/Hatches.h"
#include "game/PlayerBrain.h"
#include "platform/Random.h"

#include <stdexcept>

namespace {

struct Odds {
  int level;
  double percent;  // chance c passes c + 1 of the hundred draws, then the second draw
};

class LevelOdds : public ::testing::TestWithParam<Odds> {};

TEST_P(LevelOdds, RightAnswersComeAtTheLevelsRate) {
  const Odds o = GetParam();
  RandSeed(7);
  PlayerBrain brain;
  brain.SetLevel(o.level);
  const int draws = 40000;
  int right = 0;
  for (int i = 0; i < draws; ++i) right += brain.AnswersRight() ? 1 : 0;
  EXPECT_NEAR(100.0 * right / draws, o.percent, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOdds,
                         ::testing::Values(Odds{1, 31 + 69 * 0.11}, Odds{2, 34 + 66 * 0.21}, Odds{3, 71 + 29 * 0.31},
                                           Odds{4, 9 + 91 * 0.26}, Odds{5, 100}, Odds{0, 1 + 99 * 0.01}));

TEST(Brain, LevelOutsideTheTablesIsRefusedAndTheDecisionStepKept) {
  PlayerBrain brain;
  EXPECT_EQ(brain.phase, 0);
  EXPECT_EQ(brain.firstChance, 0);
  brain.SetLevel(3);
  brain.phase = 3;
  for (int bad : {-1, 6}) {
    try {
      brain.SetLevel(bad);
      ADD_FAILURE() << "level " << bad << " was taken";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "array<>: index out of range");
    }
  }
  EXPECT_EQ(brain.firstChance, 70);
  EXPECT_EQ(brain.secondChance, 30);
  EXPECT_EQ(brain.phase, 3);
}

TEST(Brain, EveryDelayDrawCoversItsRangeAndNoMore) {
  RandSeed(11);
  for (int d = 0; d < 5; ++d) {
    for (int level = 1; level <= 5; ++level) {
      const DelayRange r = decisionDelays[size_t(d)][size_t(level - 1)];
      int lo = 1 << 30, hi = -1;
      for (int i = 0; i < 4000; ++i) {
        const int v = DrawDelay(Decision(d), level);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      EXPECT_EQ(lo, r.base) << "decision " << d << " level " << level;
      EXPECT_EQ(hi, r.base + r.spread - 1) << "decision " << d << " level " << level;
    }
  }
  EXPECT_THROW(DrawDelay(Decision::RoundAnswer, 0), std::out_of_range);
  // Spot checks against the table as the players know it.
  EXPECT_EQ(decisionDelays[0][0].base + decisionDelays[0][0].spread - 1, 21);  // level 1 answers by -1
  EXPECT_EQ(decisionDelays[0][4].base + decisionDelays[0][4].spread - 1, 4);   // level 5 within 4 s
  EXPECT_EQ(decisionDelays[1][0].base + decisionDelays[1][0].spread - 1, 40);
  EXPECT_EQ(decisionDelays[2][0].base + decisionDelays[2][0].spread - 1, 45);
}

class ComputerPlayers : public roundstest::ShowTest {
protected:
  // A round of level-2 players whose questions are used up: the next tick is the leader's spin.
  void AtLeadersSpin(std::initializer_list<int> moneyOf) {
    SetPlayers({2, 2, 2, 2, 2});
    StartRound(2, moneyOf, 1);
    F->tmrWaiting->SetEnabled(false);
    F->gameState = 8;
    lastState = 8;
    F->tick = 7;
    F->tmrWaiting->SetEnabled(true);
    Advance(800);
  }
};

TEST_F(ComputerPlayers, AskerNeverPicksHimselfOrAFallenPlayerAndSometimesSparesAHuman) {
  SetPlayers({3, 0, 3, 3, 3});
  StartRound(2, {1000, 1000, 1000, -1, 1000}, 1);
  F->tmrWaiting->SetEnabled(false);
  int picks[6] = {};
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) ++picks[F->PickAnswerer()];
  EXPECT_EQ(picks[0] + picks[1] + picks[4], 0);
  // Three candidates; the human is taken in 90 of 100 of his draws: 0.9 / 2.9 of the picks.
  EXPECT_NEAR(double(picks[2]) / draws, 0.9 / 2.9, 0.01);
  EXPECT_NEAR(double(picks[3]) / draws, 1.0 / 2.9, 0.01);
  EXPECT_NEAR(double(picks[5]) / draws, 1.0 / 2.9, 0.01);
}

TEST_F(ComputerPlayers, WrongAnswererStopsTheLeverAfterItsPullDelayEvenAfterAFinalChoice) {
  SetPlayers({1, 1, 1, 1, 1});
  StartRound(2, {1000, 1000, 1000, 1000, 1000}, 1);
  F->tmrWaiting->SetEnabled(false);
  brains[2].phase = 3;  // left over from a final's choice in the game before
  chooseplayer = 3;
  F->chosenAnswer = 0;
  F->rightAnswerSlot = 1;
  F->gameState = 5;
  lastState = 5;
  F->tick = 6;
  F->tmrWaiting->SetEnabled(true);
  Advance(800);
  EXPECT_EQ(brains[2].phase, 0);
  EXPECT_EQ(actingBrain, 2);
  EXPECT_EQ(mechanismPhase, 1);
  EXPECT_TRUE(F->tmrDecided->Enabled());
  EXPECT_FALSE(F->tmrWaiting->Enabled());
  EXPECT_FALSE(F->imgLiver->Enabled()) << "nobody else may pull a computer's lever";
  EXPECT_GE(decisionDelay, 10);
  EXPECT_LE(decisionDelay, 40);
  const int delay = decisionDelay;
  const std::int64_t handed = Time().NowMs();
  ASSERT_TRUE(RunToState(7, 60000));
  EXPECT_EQ(Time().NowMs() - handed, delay * 1000);
  EXPECT_EQ(F->tick, 0);
  EXPECT_FALSE(F->tmrDecided->Enabled());
  EXPECT_TRUE(F->tmrWaiting->Enabled());
}

TEST_F(ComputerPlayers, WithoutALeaderTheGameStopsTheMechanismFiveToTenSecondsLater) {
  AtLeadersSpin({3000, 1000, 3000, -1, 2000});
  EXPECT_EQ(leader, -1) << "a tie gives no leader";
  EXPECT_EQ(actingBrain, -1);
  EXPECT_EQ(mechanismPhase, 1);
  EXPECT_TRUE(F->tmrDecided->Enabled());
  const std::int64_t started = Time().NowMs();
  ASSERT_TRUE(RunToState(9, 60000));
  const std::int64_t after = Time().NowMs() - started;
  EXPECT_GE(after, 5000);
  EXPECT_LE(after, 10000);
  EXPECT_EQ(after, decisionDelay * 1000);
  EXPECT_EQ(F->tick, 0);
}

TEST_F(ComputerPlayers, RichestComputerIsTheLeaderAndHisHatchStaysClosedLater) {
  AtLeadersSpin({1000, 1000, 5000, -1, 2000});
  EXPECT_EQ(leader, 2);
  EXPECT_EQ(actingBrain, 2);
  ASSERT_TRUE(RunToState(9, 60000));
  EXPECT_FALSE(openHatches[3]);
  // The next rounds' draws leave his hatch closed too.
  ASSERT_TRUE(RunToState(10, 60000));
  for (int i = 0; i < 20; ++i) {
    ChooseOpenHatches(3, 5);
    EXPECT_FALSE(openHatches[3]);
  }
}

}  // namespace
