#pragma once
// A game screen driven through the rounds in virtual time, with an observer that runs after every
// timer event and every action of the test: it records the round machine's transitions and checks
// that money never goes below zero.
#include "support/GameFixture.h"

#include "game/GameState.h"
#include "game/MainForm.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace roundstest {

// The sums after the end of a round's pay or transfer: 98 or 99 go up to the hundred, then 8 or 9
// up to the ten. Returns the new sum and what was added.
inline std::pair<int, int> Rounded(int sum) {
  const int start = sum;
  if (sum % 100 > 97) sum += 100 - sum % 100;
  if (sum % 10 > 7) sum += 10 - sum % 10;
  return {sum, sum - start};
}

// The transitions the round machine may make.
inline const std::set<std::pair<int, int>>& AllowedTransitions() {
  static const std::set<std::pair<int, int>> allowed = {
      {0, 1}, {0, 8}, {1, 2}, {2, 3}, {3, 4},  {4, 5},   {5, 0},   {5, 7},
      {7, 0}, {7, 13}, {13, 10}, {8, 9}, {9, 10}, {10, 11}, {10, 20}, {11, 12}, {12, 0}};
  return allowed;
}

class ShowTest : public vqtest::GameTest {
protected:
  using Transition = std::pair<int, int>;

  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    for (TTimer* t : Timers()) {
      TNotifyEvent handler = t->OnTimer;
      t->OnTimer = [this, handler](TObject* sender) {
        handler(sender);
        Observe();
      };
    }
  }

  std::vector<TTimer*> Timers() const {
    return {F->tmrRotator,        F->tmrWaiting,         F->tmrMoney,
            F->tmrTime,           F->tmrWaitingFinal,    F->tmrPulseAnimation,
            F->tmrMechamizm,      F->tmrSplash,          F->tmrDecided,
            F->tmrLightAnimation, F->tmrAnimateBackground, F->tmrFinalAnimateChosenHatch};
  }

  // The timers that move the show on (the animations only decorate it).
  bool ShowTimerRunning() const {
    for (TTimer* t : {F->tmrRotator, F->tmrWaiting, F->tmrMoney, F->tmrTime, F->tmrWaitingFinal, F->tmrDecided})
      if (t->Enabled()) return true;
    return false;
  }

  void SetPlayers(std::initializer_list<int> types) {
    int i = 0;
    for (int t : types) Settings()->PlayerType[static_cast<size_t>(i++)] = t;
  }

  // Called after every event; records a change of state and lets the test check it.
  void Observe() {
    for (int p = 1; p <= 5; ++p) {
      if (F->money[p] < 0) ++negativeMoney;
    }
    if (F->gameState == lastState) return;
    const Transition tr{lastState, F->gameState};
    transitions.push_back(tr);
    lastState = F->gameState;
    if (onTransition) onTransition(tr);
  }

  // The lever as a player pulls it (also what the Space key does).
  void Pull() {
    F->imgLiverClick(F->imgLiver);
    Observe();
  }

  // A spin worked by a person: start, let the lights run, stop.
  void Spin(int runMs) {
    Pull();
    Advance(runMs);
    Pull();
  }

  // The game's opening spin, then the landing on the first asker.
  void OpeningSpin(int runMs) {
    ASSERT_TRUE(StartGame());
    lastState = F->gameState;
    Spin(runMs);
    ASSERT_TRUE(RunUntil([] { return F->gameState == 0 && currentRound == 1; }, 60000));
  }

  // A tie's asker spin is waiting for a person at the game screen.
  static bool TieSpinWaiting() {
    return F->gameState == 12 && currentRound == -1 && F->imgLiver->Enabled() && mechanismPhase != 1;
  }

  // Runs the show until cond holds, working every tie's asker spin on the way.
  bool PlayUntil(const std::function<bool()>& cond, std::int64_t limitMs, int spinMs = 1200) {
    const std::int64_t end = Time().NowMs() + limitMs;
    for (;;) {
      if (RunUntil([&] { return cond() || TieSpinWaiting(); }, end - Time().NowMs()) && cond()) return true;
      if (!TieSpinWaiting()) return cond();
      ++tieSpins;
      Spin(spinMs);
    }
  }

  int lastState = 0;
  int negativeMoney = 0;
  int tieSpins = 0;
  std::vector<Transition> transitions;
  std::function<void(const Transition&)> onTransition;
};

}  // namespace roundstest
