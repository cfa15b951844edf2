// Money counting: the first question's bonus, a round's pay and transfer with their rounding, the
// sudden-death share and the final's prize.
#include "rounds_show.h"

#include "game/Gamelogic.h"
#include "game/Hatches.h"

namespace {

// The wrapper counts every money-timer tick and, when watched is set, records that player's label
// after the tick. moneyLabels is zero-based, so watched 3 reads moneyLabels[2].
class Money : public roundstest::ShowTest {
protected:
  void SetUp() override {
    ShowTest::SetUp();
    if (HasFatalFailure()) return;
    TNotifyEvent count = F->tmrMoney->OnTimer;
    F->tmrMoney->OnTimer = [this, count](TObject* sender) {
      count(sender);
      ++ticks;
      if (watched > 0) captions.push_back(F->moneyLabels[watched - 1]->Caption());
    };
  }

  // Runs the count that the test has set up until it stops itself.
  void Count() {
    F->tmrMoney->SetEnabled(true);
    ASSERT_TRUE(RunUntil([] { return !F->tmrMoney->Enabled(); }, 60000));
  }

  int ticks = 0;
  int watched = 0;  // the player whose label is recorded at each tick
  std::vector<QString> captions;
};

// money[0] holds the sum to be counted out and moneyMode 97 selects the bonus. Fifteen ticks of 66
// reach 990, and a sixteenth sets the exact 1000.
TEST_F(Money, FirstQuestionsBonusPaysEveryoneSixtySixAtATime) {
  SetPlayers({0, 0, 0, 0, 0});
  StartRound(1, {0, 0, 0, 0, 0}, 2);
  F->tmrWaiting->SetEnabled(false);
  F->gameState = 1;
  firstQuestion = true;
  awaitingChoice = false;
  // The hatches are disabled so that the end of the count must enable them again, for every hatch
  // except 0 and the asker's hatch 2.
  EnableHatches(false);
  F->money[0] = 1000;
  moneyMode = 97;
  watched = 4;
  Count();
  EXPECT_EQ(ticks, 16);
  std::vector<QString> expected;
  for (int n = 1; n <= 15; ++n) expected.push_back(FormatInt(66 * n));
  expected.push_back(QStringLiteral("1000"));
  EXPECT_EQ(captions, expected);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(F->money[p], 1000);
  // The asker may choose now.
  EXPECT_TRUE(awaitingChoice);
  for (int h = 0; h <= 5; ++h) EXPECT_EQ(hatchImages[h]->Enabled(), h != 0 && h != 2) << "hatch " << h;
}

// Each case gives the sum moved and the asker's money before the move, followed by the expected
// tick count and both players' money afterwards.
struct TransferCase {
  int amount, askerBefore;
  int ticks, askerAfter, answererAfter;
};

class Transfer : public Money, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(Transfer, MovesTheAnswerersMoneyToTheAskerAndRoundsIt) {
  const TransferCase c = GetParam();
  SetPlayers({3, 3, 3, 3, 3});
  StartRound(2, {c.askerBefore, 700, c.amount, 900, -1}, 1);
  F->tmrWaiting->SetEnabled(false);
  F->gameState = 5;
  chooseplayer = 3;
  F->chosenAnswer = 0;
  F->rightAnswerSlot = 1;
  F->money[0] = c.amount;
  // The step is a fiftieth of the sum with integer division: 1234/50 = 24, so 51 steps move 1224,
  // one step moves the last 10, and a final rounding tick makes 53. Sums below 50 give step 0 and
  // move in two ticks.
  moneyStep = c.amount / 50;
  // moneyMode set to the answerer's number (3) selects a transfer from that player to the asker.
  moneyMode = chooseplayer;
  watched = 3;
  Count();
  EXPECT_EQ(ticks, c.ticks);
  EXPECT_EQ(F->money[1], c.askerAfter);
  EXPECT_EQ(F->money[3], c.answererAfter);
  EXPECT_EQ(F->money[2], 700);
  EXPECT_EQ(F->money[4], 900);
  EXPECT_EQ(F->moneyLabels[0]->Caption(), FormatInt(c.askerAfter));
  EXPECT_EQ(F->moneyLabels[2]->Caption(), FormatInt(c.answererAfter));
  EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(c.answererAfter));
  // The machine stays in state 5 and hands the lever over at its own tick.
  EXPECT_EQ(F->gameState, 5);
  EXPECT_FALSE(F->tmrWaiting->Enabled());
  if (c.amount == 1234) {
    // Steps of 24, fifty-one of them, then the last ten.
    std::vector<QString> expected;
    for (int n = 1; n <= 51; ++n) expected.push_back(FormatInt(1234 - 24 * n));
    expected.push_back(QStringLiteral("0"));
    expected.push_back(FormatInt(c.answererAfter));
    EXPECT_EQ(captions, expected);
  }
}

// Amount 50 gives step 1, or 50 ticks plus the final one. Amount 1000 gives step 20, or again 51
// ticks. Amount 0 stops on its first tick.
INSTANTIATE_TEST_SUITE_P(
    Amounts, Transfer,
    ::testing::Values(TransferCase{1234, 0, 53, 1234, 0},     // 51 steps of 24, one of 10, the end
                      TransferCase{1234, 1764, 53, 3000, 2},  // 2998: up to the hundred, the answerer too
                      TransferCase{1000, 1008, 51, 2010, 2},  // 2008: up to the ten
                      TransferCase{50, 0, 51, 50, 0},         // steps of 1
                      TransferCase{49, 1949, 2, 2000, 2},     // below 50: all at once
                      TransferCase{30, 1000, 2, 1030, 0},
                      TransferCase{1, 0, 2, 1, 0},
                      TransferCase{0, 500, 1, 500, 0}),  // nothing to move ends at once
    [](const ::testing::TestParamInfo<TransferCase>& info) {
      // Names combine both inputs, so the two 1234 rows stay distinct, for example
      // amount_1234_to_1764.
      return "amount_" + std::to_string(info.param.amount) + "_to_" + std::to_string(info.param.askerBefore);
    });

class RightAnswerPay : public Money, public ::testing::WithParamInterface<bool> {};

// The pay is round 3 times 1000 = 3000 in steps of 60. Fifty ticks take player 2 from 500 to 3500,
// and a final tick makes 51.
TEST_P(RightAnswerPay, PaysRoundTimesThousandInFiftyStepsAndEndsTheQuestion) {
  const bool hostMode = GetParam();
  SetPlayers({3, 3, 3, 3, 3});
  Settings()->HostMode = hostMode;
  StartRound(3, {800, 500, 1000, -1, 2000}, 2);
  F->tmrWaiting->SetEnabled(false);
  F->gameState = 5;
  chooseplayer = 255;  // the answerer has become the asker
  F->chosenAnswer = F->rightAnswerSlot = 1;
  F->money[0] = 3000;
  moneyStep = 60;
  moneyMode = chooseplayer;
  F->LabelQuestion->Show();
  watched = 2;
  Count();
  EXPECT_EQ(ticks, 51);
  for (int n = 1; n <= 50; ++n) EXPECT_EQ(captions[size_t(n - 1)], FormatInt(500 + 60 * n));
  EXPECT_EQ(F->money[2], 3500);
  EXPECT_EQ(F->money[1], 800);
  // The question is over.
  EXPECT_EQ(F->gameState, 0);
  EXPECT_FALSE(F->LabelQuestion->Visible());
  // In game mode the question ends with the waiting timer on at tick 0; in host mode the timer
  // stays off and the machine is parked at tick 4.
  EXPECT_EQ(F->tmrWaiting->Enabled(), !hostMode);
  EXPECT_EQ(F->tick, hostMode ? 4 : 0);
  EXPECT_EQ(lights[2], LightColorsEnum::White);
}

INSTANTIATE_TEST_SUITE_P(Modes, RightAnswerPay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "host" : "game"; });

// Victim 4's 1000 is split among the three other players in the game, 1000/3 = 333 each. Player 1
// gets 2665 + 333 = 2998, which rounds to 3000; player 2 gets 1333 and player 3 gets 333. Player 5
// (-1) gets nothing.
TEST_F(Money, SuddenDeathSharesTheVictimsMoneyAndRoundsUpNinetyEight) {
  SetPlayers({3, 3, 3, 3, 3});
  StartRound(2, {2665, 1000, 0, 1000, -1}, 1);
  F->tmrWaiting->SetEnabled(false);
  openHatches = {{false, false, false, false, true, false}};
  leader = -1;
  revealDelay = 5;
  F->gameState = 9;
  lastState = 9;
  F->tick = 0;
  F->tmrWaiting->SetEnabled(true);
  // With revealDelay 5 the machine goes from state 9 to state 10 on its own once the waiting timer
  // is on again.
  ASSERT_TRUE(RunToState(10, 30000));
  EXPECT_EQ(ticks, 1) << "the share is paid in one tick";
  EXPECT_EQ(chooseplayer, 4);
  EXPECT_FALSE(F->isPlayerInGame[4]);
  EXPECT_EQ(F->money[4], 0);
  EXPECT_FALSE(F->moneyLabels[3]->Visible());
  EXPECT_FALSE(F->nameLabels[3]->Visible());
  EXPECT_FALSE(F->imgPlayer4->Visible());
  EXPECT_EQ(lights[4], LightColorsEnum::Black);
  EXPECT_EQ(F->money[1], 3000) << "2998 is shown as 3000";
  EXPECT_EQ(F->moneyLabels[0]->Caption(), QStringLiteral("3000"));
  EXPECT_EQ(F->money[2], 1333);
  EXPECT_EQ(F->money[3], 333);
  EXPECT_EQ(F->money[5], 0);
}

// The prize to count out and the money-timer ticks expected for it.
struct PrizeCase {
  int prize, ticks;
};

class FinalPrize : public Money, public ::testing::WithParamInterface<PrizeCase> {};

// The prize moves in steps of 6666 plus a final exact tick. 50000 takes 7 steps (46662) and then
// 1, for 8 ticks. 100000 takes 15 steps (99990), for 16. 1000000 takes 150 steps (999900), for
// 151.
TEST_P(FinalPrize, CountsOntoTheFinalistSixThousandSixHundredSixtySixAtATime) {
  const PrizeCase c = GetParam();
  SetPlayers({3, 3, 3, 3, 3});
  StartRound(1, {-1, -1, 12000, -1, -1}, 3);
  F->tmrWaiting->SetEnabled(false);
  // finalStage 1 with moneyMode 0 selects the final's count onto the only player left, player 3.
  F->finalStage = 1;
  moneyMode = 0;
  F->money[0] = c.prize;
  watched = 3;
  Count();
  EXPECT_EQ(ticks, c.ticks);
  EXPECT_EQ(F->money[3], 12000 + c.prize);
  EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(12000 + c.prize));
  EXPECT_EQ(captions.back(), FormatInt(12000 + c.prize));
}

INSTANTIATE_TEST_SUITE_P(Stages, FinalPrize,
                         ::testing::Values(PrizeCase{50000, 8}, PrizeCase{100000, 16}, PrizeCase{1000000, 151}));

}  // namespace
