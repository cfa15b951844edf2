// The show on a busy machine (a streamer's: capture, browser and the TV window besides the game):
// the user-interface thread gets 10 ms of every 70, so the money's 15 ms ticks come late and are
// dropped while the show's 800 ms steps keep their pace. No count may run into the next step: the
// sums are those the rules pay.
#include "game_driver.h"
#include "rounds_show.h"

#include "game/Gamelogic.h"
#include "platform/Random.h"

namespace {

using roundstest::MoneyLedger;

constexpr int kRunMs = 10;
constexpr int kPeriodMs = 70;

class BusyMachine : public roundstest::ShowTest {
protected:
  void SetUp() override {
    ShowTest::SetUp();
    if (HasFatalFailure()) return;
    Time().SetBusy(kRunMs, kPeriodMs);
    onTransition = [this](const Transition& tr) {
      ledger.OnTransition(tr);
      // The answer window opens on the answerer's whole sum, on both screens.
      if (tr == Transition{2, 3}) {
        stakes.push_back(F->LabelMoney->Caption().toStdString());
        tvStakes.push_back(fTVScreen->moneyLabels[chooseplayer - 1]->Caption().toStdString());
      }
    };
  }

  static void ExpectEveryoneShows(const std::string& sum) {
    for (int p = 1; p <= 5; ++p) {
      EXPECT_EQ(F->moneyLabels[p - 1]->Caption().toStdString(), sum) << "player " << p;
      EXPECT_EQ(fTVScreen->moneyLabels[p - 1]->Caption().toStdString(), sum) << "TV, player " << p;
    }
  }

  MoneyLedger ledger;
  std::vector<std::string> stakes, tvStakes;
};

enum class Asker { Computer, Human };

struct FirstQuestion {
  Asker asker;
  int periodMs;  // the thread runs 10 ms of every periodMs
  // The transfer after a person's wrong answer must still be counting when the money step hands
  // the lever over: only then does the case see the hand-over finish the count.
  bool countingAtLever = false;
};

class BusyFirstQuestion : public BusyMachine, public ::testing::WithParamInterface<FirstQuestion> {};

TEST_P(BusyFirstQuestion, PaysEveryoneTheWholeBonusThenMovesTheAnswerersSum) {
  const bool human = GetParam().asker == Asker::Human;
  Time().SetBusy(kRunMs, GetParam().periodMs);
  // People answer at the keyboard; the computers are the mix of a game seen to go wrong.
  if (human)
    SetPlayers({0, 0, 0, 0, 0});
  else
    SetPlayers({1, 2, 1, 4, 1});
  fTVScreen->Show();
  // The step that hands the lever over, found as it happens: whether the transfer was counting
  // just before it, and whether it still counts after.
  int handOvers = 0;
  bool countingAtLever = false, countingAfterLever = false;
  TNotifyEvent step = F->tmrWaiting->OnTimer;
  F->tmrWaiting->OnTimer = [&, step](TObject* sender) {
    const bool moneyStep = F->gameState == 5;
    const bool leverBefore = F->imgLiver->Enabled();
    const bool counting = F->tmrMoney->Enabled();
    step(sender);
    if (moneyStep && !leverBefore && F->imgLiver->Enabled()) {
      ++handOvers;
      countingAtLever = counting;
      countingAfterLever = F->tmrMoney->Enabled();
    }
  };
  OpeningSpin(1300);
  if (HasFatalFailure()) return;
  const int asker = currentHatch;

  if (human) {
    // Outside host mode the hatches open with the bonus; this asker picks at once.
    ASSERT_TRUE(RunUntil([] { return F->gameState == 1 && F->tmrMoney->Enabled(); }, 60000));
    const int answerer = asker % 5 + 1;
    ASSERT_TRUE(vqtest::Click(hatchImages[answerer]));
    Observe();
    ASSERT_TRUE(RunUntil([] { return F->gameState == 3 && F->isPlayerInGame[0]; }, 60000));
    ExpectEveryoneShows("1000");
    // A wrong answer: the transfer of his whole 1000, then the lever.
    const int wrong = F->rightAnswerSlot == 0 ? 1 : 0;
    vqtest::PressKey(F, Word(hatchKeys[wrong + 1][0].unicode()));
    ASSERT_TRUE(RunUntil([] { return F->gameState == 5 && F->imgLiver->Enabled(); }, 60000));
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(countingAfterLever) << "the lever was handed over while the transfer still counted";
    if (GetParam().countingAtLever) {
      EXPECT_TRUE(countingAtLever) << "the transfer had ended: the case no longer sees it finished at the lever";
    }
    for (int p = 1; p <= 5; ++p)
      EXPECT_EQ(F->money[p], p == asker ? 2000 : p == answerer ? 0 : 1000) << "player " << p;
    EXPECT_EQ(F->moneyLabels[asker - 1]->Caption().toStdString(), "2000");
    EXPECT_EQ(F->moneyLabels[answerer - 1]->Caption().toStdString(), "0");
    Spin(1500);
  }
  ASSERT_TRUE(PlayUntil([&] { return ledger.rightAnswers + ledger.saves + ledger.falls >= 1; }, 600000));

  EXPECT_TRUE(ledger.bonusChecked);
  EXPECT_EQ(stakes, std::vector<std::string>{"1000"});
  EXPECT_EQ(tvStakes, std::vector<std::string>{"1000"});
  int total = 0;
  for (int p = 1; p <= 5; ++p) total += F->money[p];
  // The bonus and a pay of 1000, or a transfer that moved all of it and a save or fall after.
  EXPECT_EQ(total, ledger.rightAnswers == 1 ? 6000 : 5000);
  EXPECT_EQ(negativeMoney, 0);
  EXPECT_TRUE(HandledExceptions().empty());
}

// At 10 ms in 70 the transfer after a person's wrong answer has just ended when the lever is
// handed over; at 10 ms in 100 it is still counting.
INSTANTIATE_TEST_SUITE_P(Askers, BusyFirstQuestion,
                         ::testing::Values(FirstQuestion{Asker::Computer, kPeriodMs},
                                           FirstQuestion{Asker::Human, kPeriodMs},
                                           FirstQuestion{Asker::Human, 100, /*countingAtLever=*/true}),
                         [](const ::testing::TestParamInfo<FirstQuestion>& info) {
                           return std::string(info.param.asker == Asker::Human ? "HumanAsker" : "ComputerAsker") +
                                  "_10msIn" + std::to_string(info.param.periodMs);
                         });

struct Load {
  int seed, periodMs;  // the thread runs 10 ms of every periodMs
};

class BusyWholeGame : public BusyMachine, public ::testing::WithParamInterface<Load> {};

TEST_P(BusyWholeGame, EveryQuestionAndTheFinalPayWhatTheRulesPay) {
  const int seed = GetParam().seed;
  Time().SetBusy(kRunMs, GetParam().periodMs);
  SetPlayers({1, 2, 3, 4, 5});
  RandSeed(uint32_t(seed));
  Advance(seed * 1000);
  fTVScreen->Show();
  vqtest::FinalRecord record;
  // When the finalist is offered the choice, or the game ends, the prize is his; going on gives
  // it back.
  auto rounds = onTransition;
  onTransition = [&](const Transition& tr) {
    rounds(tr);
    if (tr.first != 24) return;
    const int prizes[] = {0, 50000, 100000, 1000000};
    const int want = record.moneyBefore + (tr.second == 20 ? 0 : prizes[F->finalStage]);
    EXPECT_EQ(F->money[finalist + 1], want) << "stage " << F->finalStage << ", 24 -> " << tr.second;
    EXPECT_EQ(F->moneyLabels[finalist]->Caption(), FormatInt(F->money[finalist + 1]));
  };
  OpeningSpin(900 + 100 * seed);
  if (HasFatalFailure()) return;
  record.Attach();
  ASSERT_TRUE(PlayUntil(vqtest::FinalEnded, 4LL * 3600 * 1000)) << "state " << F->gameState;
  record.Observe();

  // The rounds move only as their machine may; the final has its own states.
  for (const Transition& tr : transitions) {
    if (tr.first < 20 && tr.second < 20) {
      EXPECT_TRUE(roundstest::AllowedTransitions().count(tr)) << tr.first << " -> " << tr.second;
    }
  }
  EXPECT_EQ(negativeMoney, 0);
  EXPECT_TRUE(ledger.bonusChecked);
  EXPECT_EQ(ledger.falls + ledger.suddenDeaths, 4);
  for (const std::string& stake : stakes) EXPECT_NE(stake.front(), '-') << stake;
  EXPECT_EQ(stakes, tvStakes);
  vqtest::ExpectMoneyOfEnding(record);
  EXPECT_FALSE(record.stagesWon.empty()) << "the finalist won a prize, so its count was seen to the end";
  EXPECT_TRUE(HandledExceptions().empty());
}

INSTANTIATE_TEST_SUITE_P(Loads, BusyWholeGame,
                         ::testing::Values(Load{1, kPeriodMs}, Load{2, kPeriodMs}, Load{3, 100}, Load{4, 100}),
                         [](const ::testing::TestParamInfo<Load>& info) {
                           return "Seed" + std::to_string(info.param.seed) + "_10msIn" +
                                  std::to_string(info.param.periodMs);
                         });

}  // namespace
