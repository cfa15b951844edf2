// Host mode: the show waits for the host at each step and goes on only through the host's next
// action, the select-player buttons (TF::HatchClick with a hatch image) and Space on the lever.
#include "rounds_show.h"

#include "game/Hatches.h"

#include <map>

namespace {

using roundstest::MoneyLedger;

// Host mode is switched on after the base setup, so each test starts with the show waiting for the
// host's buttons.
class HostMode : public roundstest::ShowTest {
protected:
  void SetUp() override {
    ShowTest::SetUp();
    if (HasFatalFailure()) return;
    Settings()->HostMode = true;
  }

  // The machine waits for a person: nothing that moves the show runs.
  bool Waiting() const { return !ShowTimerRunning(); }

  // The host's console buttons: a select-player button sends the chosen player's hatch image.
  void Select(int hatch) {
    // The host's select button is modelled as a click on that player's hatch image, followed by
    // the same Observe() call used after every host action here.
    F->HatchClick(hatchImages[size_t(hatch)]);
    Observe();
  }
  void Next() {
    F->NextAction();
    Observe();
  }

  // One step of the host: whatever the show is waiting for.
  void HostStep() {
    // A pending asker choice comes first. The search goes from hatch 5 down and picks the first
    // player in the game who is not the current asker; for example, with asker 5 and everyone in,
    // it picks 4.
    if (F->gameState == 1 && awaitingChoice) {
      for (int h = 5; h >= 1; --h) {
        if (h != currentHatch && F->isPlayerInGame[h]) {
          ++selects;
          Select(h);
          return;
        }
      }
    }
    // If there is no choice to make, an enabled lever is spun unless mechanismPhase is 1. Only
    // otherwise is Next pressed.
    if (F->imgLiver->Enabled() && mechanismPhase != 1) {
      ++spins;
      Spin(1300);
      return;
    }
    // Each press of Next records the state and tick at which the show stood waiting; the
    // whole-game test compares these against the allowed parking ticks.
    parkedTicks[F->gameState].insert(F->tick);
    ++nextActions;
    Next();
  }

  int selects = 0, spins = 0, nextActions = 0;
  std::map<int, std::set<int>> parkedTicks;
};

TEST_F(HostMode, WholeMainGameRunsOnlyOnTheHostsButtons) {
  SetPlayers({2, 4, 3, 1, 5});
  MoneyLedger ledger;
  onTransition = [&](const Transition& tr) { ledger.OnTransition(tr); };
  ASSERT_TRUE(StartGame());
  Spin(1700);
  // The opening landing leaves the machine in state 0 of round 1 with no show timer running.
  ASSERT_TRUE(RunUntil([this] { return Waiting(); }, 60000));
  EXPECT_EQ(F->gameState, 0);
  EXPECT_EQ(currentRound, 1) << "the landing waits for the host";

  bool checkedWait = false;
  // The 2000-step cap ends a game that never reaches state 20 instead of letting it loop forever.
  for (int step = 0; step < 2000 && F->gameState != 20; ++step) {
    ASSERT_TRUE(RunUntil([this] { return Waiting() || F->gameState == 20; }, 3600 * 1000));
    if (F->gameState == 20) break;
    // The first time a computer asker is due to choose, 30 s pass with no host step and the state
    // must not move.
    if (!checkedWait && F->gameState == 1 && awaitingChoice) {
      // A computer asker leaves the choice to the host.
      Advance(30000);
      EXPECT_EQ(F->gameState, 1);
      checkedWait = true;
    }
    const int state = F->gameState, tick = F->tick;
    HostStep();
    Advance(1);
    // A host step must change something: the show is running again, or the state or tick has
    // moved. The one exception is the choice wait, which a select may leave in state 1.
    if (Waiting() && F->gameState == state && F->tick == tick && !(state == 1 && awaitingChoice))
      FAIL() << "the host's step changed nothing in state " << state << " at tick " << tick;
  }
  ASSERT_EQ(F->gameState, 20);
  for (const Transition& tr : transitions)
    EXPECT_TRUE(roundstest::AllowedTransitions().count(tr)) << tr.first << " -> " << tr.second;
  EXPECT_EQ(negativeMoney, 0);
  EXPECT_EQ(ledger.falls + ledger.suddenDeaths, 4);
  // Every question needed a host select, and every sudden death needed a host spin.
  EXPECT_GE(selects, ledger.questions);
  EXPECT_GE(spins, ledger.suddenDeaths);
  // Each wait is parked one below the tick of the step that follows.
  const std::map<int, std::set<int>> allowed = {{0, {0, 4}}, {1, {2}}, {3, {0}}, {5, {0}}, {10, {9}}};
  for (const auto& [state, ticks] : parkedTicks) {
    ASSERT_TRUE(allowed.count(state)) << "the host was waited for in state " << state;
    for (int t : ticks) EXPECT_TRUE(allowed.at(state).count(t)) << "state " << state << " parked at tick " << t;
  }
  EXPECT_TRUE(HandledExceptions().empty());
}

// The bonus must reach each player only once: Next is pressed during the count and again after it,
// and each player still ends with exactly 1000.
TEST_F(HostMode, FirstQuestionsBonusIsPaidOnceHoweverOftenNextIsPressed) {
  SetPlayers({3, 3, 3, 3, 3});
  ASSERT_TRUE(StartGame());
  Spin(1200);
  ASSERT_TRUE(RunUntil([this] { return Waiting(); }, 60000));
  Next();
  ASSERT_TRUE(RunUntil([this] { return Waiting(); }, 60000));
  ASSERT_EQ(F->gameState, 1);
  EXPECT_FALSE(awaitingChoice);
  Next();
  Advance(50);
  Next();  // while the bonus is counted
  ASSERT_TRUE(RunUntil([] { return !F->tmrMoney->Enabled(); }, 5000));
  EXPECT_TRUE(awaitingChoice);
  Next();  // after it
  Advance(1000);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(F->money[p], 1000);
  EXPECT_EQ(F->gameState, 1);
}

TEST_F(HostMode, EarlyTimeButtonStillLeadsToTheResultsStepsAtTheirTicks) {
  SetPlayers({5, 5, 5, 5, 5});  // level 5 answers within 1 to 4 seconds
  StartRound(2, {1000, 2000, 3000, 4000, 5000}, 1);
  ASSERT_TRUE(RunUntil([this] { return Waiting(); }, 60000));
  Select(3);
  // Tick 7 of state 3 is after the answers are shown but while the machine's own timer still runs.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 3 && F->tick == 7; }, 60000));
  ASSERT_TRUE(F->tmrWaiting->Enabled());
  Next();  // "ВРЕМЯ!" before the machine has stopped its timer itself
  // isPlayerInGame[0] serves as the answer window's open flag, as in the question tests. Next
  // opens the window, starts the answer clock and stops the machine at tick 0.
  EXPECT_TRUE(F->isPlayerInGame[0]);
  EXPECT_TRUE(F->tmrTime->Enabled());
  EXPECT_FALSE(F->tmrWaiting->Enabled());
  EXPECT_EQ(F->tick, 0);

  ASSERT_TRUE(RunToState(4, 30000));
  const std::int64_t answered = Time().NowMs();
  ASSERT_TRUE(RunUntil([] { return !F->isPlayerInGame[0]; }, 10000));
  // With 800 ms ticks, the result appears 1600 ms after the answer and the money step parks at
  // 6400 ms.
  EXPECT_EQ(Time().NowMs() - answered, 2 * 800) << "the result shows at tick 2";
  ASSERT_TRUE(RunToState(5, 10000));
  EXPECT_EQ(Time().NowMs() - answered, 8 * 800) << "and parks for the money at tick 8";
  EXPECT_FALSE(F->tmrWaiting->Enabled());
}

TEST_F(HostMode, TimeButtonBeforeTheAnswersAreShownDoesNothing) {
  SetPlayers({5, 5, 5, 5, 5});
  StartRound(2, {1000, 2000, 3000, 4000, 5000}, 1);
  ASSERT_TRUE(RunUntil([this] { return Waiting(); }, 60000));
  Select(3);
  // At tick 3 the answers are not yet on the board, so Next must neither open the window nor start
  // the clock.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 3 && F->tick == 3; }, 60000));
  Next();
  EXPECT_FALSE(F->isPlayerInGame[0]);
  EXPECT_FALSE(F->tmrTime->Enabled());
  ASSERT_TRUE(RunUntil([this] { return Waiting(); }, 60000));
  EXPECT_EQ(F->gameState, 3);
  EXPECT_TRUE(F->answerLabels[0]->Visible());
  // Only once the show waits with the answers visible does Next open the window.
  Next();
  EXPECT_TRUE(F->isPlayerInGame[0]);
}

TEST_F(HostMode, NextActionWhileTheOutcomeIsShownChangesNothing) {
  SetPlayers({4, 4, 4, 4, 4});
  StartRound(2, {1000, 2000, 3000, 4000, 5000}, 1, 7);
  // The 400-step cap bounds the walk to state 7, which is driven by HostStep.
  for (int step = 0; step < 400 && F->gameState != 7; ++step) {
    ASSERT_TRUE(RunUntil([this] { return Waiting() || F->gameState == 7; }, 3600 * 1000));
    if (F->gameState != 7) HostStep();
  }
  ASSERT_EQ(F->gameState, 7);
  const int tick = F->tick;
  const boost::array<int, 6> money = F->money;
  Next();
  EXPECT_EQ(F->gameState, 7);
  EXPECT_EQ(F->tick, tick);
  // Tick, money and timers are compared whole; Next must not touch the outcome being revealed.
  EXPECT_EQ(F->money, money);
  EXPECT_TRUE(F->tmrWaiting->Enabled());
  EXPECT_FALSE(F->tmrTime->Enabled());
  EXPECT_FALSE(F->tmrMoney->Enabled());
}

TEST_F(HostMode, NextActionDuringAComputersLeverChangesNothing) {
  SetPlayers({4, 4, 4, 4, 4});
  StartRound(2, {1000, 2000, 3000, 4000, 5000}, 1, 7);
  // The walk stops as soon as a computer's lever decision is running (tmrDecided on).
  for (int step = 0; step < 400 && !F->tmrDecided->Enabled(); ++step) {
    ASSERT_TRUE(RunUntil([this] { return Waiting() || F->tmrDecided->Enabled(); }, 3600 * 1000));
    if (!F->tmrDecided->Enabled()) HostStep();
  }
  ASSERT_EQ(F->gameState, 5);
  Next();
  EXPECT_FALSE(F->tmrWaiting->Enabled()) << "the money step must not run again";
  // Next leaves the mechanism in phase 1, and the show still reaches the outcome in state 7 by
  // itself.
  EXPECT_EQ(mechanismPhase, 1);
  ASSERT_TRUE(RunToState(7, 60000));
}

}  // namespace
