// The answer clock: the computer answerer's second, his wrong answer, the final's computer answer
// and the final's time-out.
#include "rounds_show.h"

#include "game/PlayerBrain.h"

namespace {

// Puts a round or final at the moment its answer clock starts by setting game globals and form
// fields directly, then lets tmrTime alone move the state on; OpenRoundWindow or the equivalent
// setup must run before any Advance.
class Clock : public roundstest::ShowTest {
protected:
  // A round's answer window just opened for answerer 2 (a computer of level 1).
  void OpenRoundWindow(int round, int delay) {
    SetPlayers({1, 1, 1, 1, 1});
    StartRound(round, {1000, 1000, 1000, 1000, 1000}, 1);
    // With the waiting timer stopped, only the clock's ticks can change the state, so each test
    // can time the computer's answer to the millisecond.
    F->tmrWaiting->SetEnabled(false);
    F->gameState = 3;
    lastState = 3;
    chooseplayer = 2;
    // The computer answers once this many seconds have run on the clock: with 4, state 4 comes at
    // 4000 ms and secondsLeft reads 16.
    decisionDelay = delay;
    secondsLeft = 20;
    // A value outside 0..2, so the range checks afterwards show that a choice was really made.
    F->chosenAnswer = 255;
    F->isPlayerInGame[0] = true;
    F->tmrTime->SetEnabled(true);
  }

  void NeverRight(int player) {
    // With both chances at -1 the player never picks the right slot, which the wrong-answer test
    // relies on.
    brains[size_t(player)].firstChance = -1;
    brains[size_t(player)].secondChance = -1;
  }
};

class AnswerSecond : public Clock, public ::testing::WithParamInterface<int> {};

TEST_P(AnswerSecond, ComputerAnswersWhenItsDelayHasPassed) {
  const int delay = GetParam();
  OpenRoundWindow(2, delay);
  F->rightAnswerSlot = 1;
  const std::int64_t opened = Time().NowMs();
  ASSERT_TRUE(RunToState(4, 30000));
  EXPECT_EQ(Time().NowMs() - opened, delay * 1000);
  EXPECT_EQ(secondsLeft, 20 - delay);
  EXPECT_FALSE(F->tmrTime->Enabled());
  EXPECT_TRUE(F->tmrWaiting->Enabled());
  EXPECT_NE(F->chosenAnswer, -1);
  EXPECT_GE(F->chosenAnswer, 0);
  EXPECT_LE(F->chosenAnswer, 2);
  // The second of the answer is still shown; after 0 the clock shows 0.
  EXPECT_EQ(F->lblTimer->Caption(), FormatInt(std::max(0, 20 - delay)));
}

// 1 and 4: level 5's range; 21: level 1's latest, at -1 inside the silent seconds.
INSTANTIATE_TEST_SUITE_P(Delays, AnswerSecond, ::testing::Values(1, 4, 20, 21));

TEST_F(Clock, WrongComputerAnswerIsAnotherShownAnswer) {
  for (int round : {1, 3}) {
    // Round 1 offers two answers and round 3 four, so right runs over every slot and the wrong
    // pick must land on another slot within 0..round.
    for (int right = 0; right <= round; ++right) {
      OpenRoundWindow(round, 2);
      NeverRight(1);
      F->rightAnswerSlot = right;
      // Two seconds match the delay of 2 given to OpenRoundWindow.
      Advance(2000);
      ASSERT_EQ(F->gameState, 4);
      EXPECT_NE(F->chosenAnswer, right);
      EXPECT_GE(F->chosenAnswer, 0);
      EXPECT_LE(F->chosenAnswer, round);
      if (round == 1) {
        EXPECT_EQ(F->chosenAnswer, 1 - right) << "two answers: always the other";
      }
      // Closing the form between cases lets the next OpenRoundWindow start a fresh round.
      F->Close();
    }
  }
}

TEST_F(Clock, ComputerFinalistTypesTheFirstAcceptedAnswerWhenRight) {
  for (bool right : {true, false}) {
    SetPlayers({5, 5, 5, 5, 5});
    StartRound(1, {-1, -1, 20000, -1, -1}, 3);
    F->tmrWaiting->SetEnabled(false);
    if (!right) NeverRight(2);
    currentRound = 5;
    F->finalStage = 1;
    finalist = 2;
    decisionDelay = 3;
    secondsLeft = 10;
    F->gameState = 22;
    F->LabelMoney->SetCaption(QStringLiteral("50000"));
    F->currentQuestion.answers = QStringList{QStringLiteral("Ока"), QStringLiteral("река Ока")};
    F->edFinalAnswer->SetText(QString());
    F->tmrTime->SetEnabled(true);
    // Three seconds are the decisionDelay, so the clock shows 10 - 3 = 7 when the finalist
    // answers.
    Advance(3000);
    EXPECT_EQ(F->gameState, 23);
    EXPECT_EQ(F->edFinalAnswer->Text(), right ? QStringLiteral("Ока") : QString());
    EXPECT_EQ(F->money[0], 50000);
    EXPECT_FALSE(F->tmrTime->Enabled());
    EXPECT_TRUE(F->tmrWaitingFinal->Enabled());
    EXPECT_EQ(F->lblTimer->Caption(), QStringLiteral("7"));
    F->tmrWaitingFinal->SetEnabled(false);
    F->Close();
  }
}

TEST_F(Clock, HumanFinalistsBoxClosesThreeSecondsAfterZero) {
  SetPlayers({0, 0, 0, 0, 0});
  StartRound(1, {-1, 20000, -1, -1, -1}, 2);
  F->tmrWaiting->SetEnabled(false);
  currentRound = 5;
  F->finalStage = 2;
  finalist = 1;
  secondsLeft = 10;
  F->gameState = 22;
  F->edFinalAnswer->Show();
  F->edFinalAnswer->SetText(QStringLiteral("набранное"));
  F->tmrTime->SetEnabled(true);
  // The clock starts at 10; the state holds through 12999 ms and turns to 23 at 13000, three
  // seconds after the clock reached zero.
  Advance(12999);
  EXPECT_EQ(F->gameState, 22);
  Advance(1);
  EXPECT_EQ(F->gameState, 23);
  EXPECT_FALSE(F->edFinalAnswer->Visible());
  EXPECT_EQ(F->edFinalAnswer->Text(), QStringLiteral("набранное"));
  EXPECT_TRUE(F->tmrWaitingFinal->Enabled());
  EXPECT_EQ(F->lblTimer->Caption(), QStringLiteral("0"));
}

}  // namespace
