// The mechanism: the landing of an asker spin, the draws of a wrong answerer's and of the leader's
// spin, the lever's frames and the reseed at every stop.
#include "rounds_show.h"

#include "game/Hatches.h"

#include <set>

namespace {

class Mechanism : public roundstest::ShowTest {
protected:
  void SetUp() override {
    ShowTest::SetUp();
    if (HasFatalFailure()) return;
    // The existing handler is copied out before it is replaced, and the lambda captures that copy
    // by value, so each tick still runs the machine's own step first and only then counts; calling
    // through OnTimer itself would call the wrapper again.
    TNotifyEvent rotator = F->tmrRotator->OnTimer;
    F->tmrRotator->OnTimer = [this, rotator](TObject* sender) {
      rotator(sender);
      // Only ticks taken once the stop has been pulled (phase 2) are counted, so stepsAfterStop
      // measures how far the lights travel from the stop to the landing.
      if (mechanismPhase == 2) ++stepsAfterStop;
    };
  }

  // The mechanism ready to be pulled in the given state and round; the machine's timer is off.
  void Ready(int state, int round) {
    // With the waiting timer off, the state written below cannot be advanced by the machine before
    // the lever is pulled; the tests expect the stop to switch it back on.
    F->tmrWaiting->SetEnabled(false);
    F->gameState = state;
    lastState = state;
    currentRound = round;
    // Phase 0 puts the mechanism back at its start for each run, so the phase-2 counter stays
    // still until the next stop.
    mechanismPhase = 0;
    F->imgLiver->SetEnabled(true);
    F->btnMechStart->SetEnabled(true);
  }

  // Counts the true entries of openHatches; for example, a round-2 draw that opens hatches 2 and 4
  // gives 2, which must equal the round number.
  int DrawnCount() const {
    int n = 0;
    for (bool open : openHatches) n += open ? 1 : 0;
    return n;
  }

  // Reset by the test before each run; it grows only through the wrapped rotator handler.
  int stepsAfterStop = 0;
};

TEST_F(Mechanism, AskerSpinLandsFromTheFourteenthStepOnAPlayerInTheGame) {
  SetPlayers({3, 3, 3, 3, 3});
  // The -1 entries leave players 3 and 4 out of the game, so a landing must pass over their
  // hatches as well as hatch 0.
  StartRound(2, {3000, 1000, -1, -1, 3000}, 1);
  std::set<int> starts;
  bool skipped = false;
  // Each run stops 370 ms later than the last, so the lights stop on different hatches.
  for (int run = 0; run < 12; ++run) {
    Ready(12, -1);
    savedRound = 2;
    currentHatch = 0;
    stepsAfterStop = 0;
    Pull();
    // The asker spin starts at 35 ms per step.
    EXPECT_EQ(F->tmrRotator->Interval(), 35);
    Advance(400 + 370 * run);
    Pull();
    EXPECT_EQ(currentRound, 0);
    const int start = currentHatch;  // the one white light after the stop
    starts.insert(start);
    int expected = 14;
    while ((start + expected) % 6 == 0 || !F->isPlayerInGame[(start + expected) % 6]) ++expected;
    skipped = skipped || expected > 14;

    ASSERT_TRUE(RunUntil([] { return !F->tmrRotator->Enabled(); }, 60000));
    EXPECT_EQ(stepsAfterStop, expected) << "from hatch " << start;
    // Each step after the stop slows the rotator by 30 ms; with 16 steps the last interval is 35 +
    // 480 = 515.
    EXPECT_EQ(rotatorInterval, 35 + 30 * expected);
    EXPECT_EQ(currentHatch, (start + expected) % 6);
    EXPECT_EQ(currentRound, 2) << "the saved round goes on";
    EXPECT_EQ(savedRound, 0);
    EXPECT_EQ(F->gameState, 0);
    EXPECT_EQ(F->tick, 0);
    EXPECT_TRUE(F->tmrWaiting->Enabled());
    for (int h = 0; h < 6; ++h)
      EXPECT_EQ(lights[h], h == currentHatch ? LightColorsEnum::White : LightColorsEnum::Blue) << "hatch " << h;
  }
  // At least three different starts and at least one skipped landing are required, so that the
  // skip rule has really been exercised.
  EXPECT_GE(starts.size(), 3u);
  EXPECT_TRUE(skipped) << "no landing had to pass over hatch 0 or a fallen player";
}

TEST_F(Mechanism, WrongAnswerersStopDrawsTheRoundsNumberOfHatches) {
  SetPlayers({3, 3, 3, 3, 3});
  StartRound(2, {3000, 1000, 2000, -1, 3000}, 1);
  bool fallenDrawn = false;
  for (int round = 1; round <= 4; ++round) {
    for (int run = 0; run < 4; ++run) {
      Ready(5, round);
      leader = 2;  // player 3's hatch stays closed
      chooseplayer = 1;
      Spin(300 + 500 * run);
      EXPECT_EQ(F->gameState, 7);
      EXPECT_EQ(DrawnCount(), round);
      EXPECT_FALSE(openHatches[0]);
      EXPECT_FALSE(openHatches[3]);
      fallenDrawn = fallenDrawn || openHatches[4];
      // The drawn reveal delay stays within 5 to 15 ticks for every round and stop moment.
      EXPECT_GE(revealDelay, 5);
      EXPECT_LE(revealDelay, 15);
      // The lights stop at once, all white, and the lever rests.
      EXPECT_FALSE(F->tmrRotator->Enabled());
      for (LightColorsEnum l : lights) EXPECT_EQ(l, LightColorsEnum::White);
      EXPECT_FALSE(F->imgLiver->Enabled());
      EXPECT_FALSE(F->btnMechStart->Enabled());
      EXPECT_FALSE(F->btnMechStop->Enabled());
      EXPECT_TRUE(F->tmrWaiting->Enabled());
    }
  }
  EXPECT_TRUE(fallenDrawn) << "a fallen player's hatch may be drawn";
}

TEST_F(Mechanism, LeadersSpinDrawsExactlyOneOtherPlayerStillInTheGame) {
  SetPlayers({3, 3, 3, 3, 3});
  StartRound(2, {5000, 1000, -1, 2000, 3000}, 1);
  std::set<int> victims;
  for (int run = 0; run < 12; ++run) {
    // leader holds a zero-based player index: leader 0 keeps hatch 1 closed, just as leader 2 kept
    // hatch 3 closed in the previous test.
    Ready(8, 2);
    leader = 0;
    Pull();
    // The leader's spin runs at 75 ms per step, slower than the asker spin's 35.
    EXPECT_EQ(F->tmrRotator->Interval(), 75);
    Advance(250 + 410 * run);
    Pull();
    EXPECT_EQ(F->gameState, 9);
    ASSERT_EQ(DrawnCount(), 1);
    for (int h = 0; h < 6; ++h)
      if (openHatches[h]) victims.insert(h);
    EXPECT_FALSE(F->tmrRotator->Enabled());
    for (LightColorsEnum l : lights) EXPECT_EQ(l, LightColorsEnum::White);
  }
  // Across twelve stop moments, each eligible hatch is drawn and no other: not hatch 0, not the
  // leader's hatch 1, and not fallen player 3.
  EXPECT_EQ(victims, (std::set<int>{2, 4, 5}));
}

TEST_F(Mechanism, LeverGoesUpWhileSpinningAndBackDownFromWhereItStands) {
  SetPlayers({3, 3, 3, 3, 3});
  StartRound(1, {1000, 1000, 1000, 1000, 1000}, 1);
  Ready(5, 1);
  chooseplayer = 2;
  // Frame 1 is the lever at rest before any pull.
  ASSERT_EQ(leverFrame, 1);
  // Stopped before the start has shown a frame: straight back down to 0.
  Pull();
  // A second pull before the first 40 ms frame sends the lever straight to frame 0, and the lever
  // timer then stops.
  Pull();
  Advance(40);
  EXPECT_EQ(leverFrame, 0);
  EXPECT_FALSE(F->tmrMechamizm->Enabled());

  Ready(5, 1);
  Pull();
  // Frames advance one per 40 ms: after 200 ms the lever is at frame 5, and it stops by itself at
  // frame 12.
  Advance(40 * 5);
  EXPECT_EQ(leverFrame, 5);
  Advance(2000);
  EXPECT_EQ(leverFrame, 12);
  EXPECT_FALSE(F->tmrMechamizm->Enabled());
  // The stop runs the lever down from wherever it stands: three frames below 12 is 9, and it ends
  // at 0.
  Pull();
  Advance(40 * 3);
  EXPECT_EQ(leverFrame, 9);
  Advance(2000);
  EXPECT_EQ(leverFrame, 0);
  EXPECT_FALSE(F->tmrMechamizm->Enabled());
}

TEST_F(Mechanism, StopsWithinOneSecondDrawAlike) {
  SetPlayers({3, 3, 3, 3, 3});
  StartRound(3, {1000, 1000, 1000, 1000, 1000}, 1);
  // This moves the clock 100 ms into a new second. For example, at 12345 ms it advances 1000 - 345
  // + 100 = 755 ms to 13100, leaving time for both spins before the second turns.
  Advance(1000 - Time().NowMs() % 1000 + 100);  // early in a second
  Ready(5, 3);
  chooseplayer = 2;
  Spin(100);
  const int delay = revealDelay;
  const boost::array<bool, 6> drawn = openHatches;
  Ready(5, 3);
  Spin(100);
  // Two stops within the same second give the same delay and the same hatches, so the draw is
  // reseeded from a value that does not change within that second.
  EXPECT_EQ(revealDelay, delay);
  EXPECT_EQ(openHatches, drawn);
}

}  // namespace
