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

  // A game already in a round, set up by hand: each player's money (-1: he has fallen), the
  // asker, the questions left; the machine is about to show the next question.
  void StartRound(int round, std::initializer_list<int> moneyOf, int asker, int questions = 3) {
    ASSERT_TRUE(StartGame());
    int p = 1;
    for (int m : moneyOf) {
      F->isPlayerInGame[p] = m >= 0;
      F->money[p] = m < 0 ? 0 : m;
      F->moneyLabels[p - 1]->SetCaption(FormatInt(F->money[p]));
      F->moneyLabels[p - 1]->SetVisible(m >= 0);
      F->nameLabels[p - 1]->SetVisible(m >= 0);
      ++p;
    }
    currentRound = round;
    questionsLeft = questions;
    currentHatch = asker;
    firstQuestion = false;
    leader = -1;
    F->imgLiver->SetEnabled(false);
    F->gameState = 0;
    F->tick = 0;
    lastState = 0;
    F->tmrWaiting->SetEnabled(true);
  }

  bool RunToState(int state, std::int64_t limitMs = 120000) {
    return RunUntil([state] { return F->gameState == state; }, limitMs);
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
