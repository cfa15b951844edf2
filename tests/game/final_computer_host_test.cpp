// The final with a computer finalist, and in host mode, from a board set up as round 4's end
// leaves it.
#include "game_driver.h"

#include "host/Uhostmode.h"
#include "host/host_console_view.h"

namespace {

constexpr int kFinalist = 4;
constexpr int kMoney = 12000;

class FinalComputerHostTest : public vqtest::FinalBoardTest {
protected:
  void SetUp() override {
    FinalBoardTest::SetUp();
    record.Attach();
  }
  vqtest::FinalRecord record;
};

TEST_F(FinalComputerHostTest, LevelFiveComputerGoesOnTwiceAndWinsTheMillionByHimself) {
  Settings()->PlayerType[kFinalist - 1] = 5;
  EnterFinal(kFinalist, kMoney);
  // The show needs nobody: the lever, the place, the answer and the choices are his.
  int clockStarts = 0;
  std::vector<int> answeredAfter;
  std::int64_t clockStart = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (F->gameState == 22 && F->tmrTime->Enabled() && clockStart == 0) {
      clockStart = Time().NowMs();
      ++clockStarts;
    }
    if (F->gameState != 22 && clockStart != 0) {
      answeredAfter.push_back(int((Time().NowMs() - clockStart) / 1000));
      clockStart = 0;
    }
    // A computer's choice pictures take no clicks.
    if (F->imgContGame->Visible()) {
      EXPECT_FALSE(vqtest::Clickable(F->imgContGame));
    }
    return vqtest::FinalEnded();
  }, 3600 * 1000));
  EXPECT_EQ(record.ending, vqtest::FinalEnding::WonStageThree);
  EXPECT_EQ(record.wentOn, 2);
  EXPECT_EQ(record.prizeCounts, (std::vector<int>{8, 16, 151}));
  EXPECT_EQ(F->money[kFinalist], kMoney + 1000000);
  EXPECT_EQ(clockStarts, 3);
  // He answers when the place choice's delay (2 to 4) has passed on the clock.
  for (int seconds : answeredAfter) {
    EXPECT_GE(seconds, 2);
    EXPECT_LE(seconds, 4);
  }
  EXPECT_FALSE(F->edFinalAnswer->Enabled());
  ExpectParked();
}

TEST_F(FinalComputerHostTest, HostStartsTheClockAndJudgesTheTypedAnswer) {
  Settings()->HostMode = true;
  EnterFinal(kFinalist, kMoney);
  ASSERT_TRUE(ReachLever());
  SpinAndStop();
  vqtest::PressKey(F, DigitKey(HatchDrawn(true)));
  // The question is shown, the box stays hidden and the clock waits for "ВРЕМЯ!".
  ASSERT_TRUE(RunUntil([] { return F->gameState == 21 && !F->tmrWaitingFinal->Enabled(); }, 60000));
  EXPECT_FALSE(F->edFinalAnswer->Visible());
  EXPECT_TRUE(F->LabelQuestion->Visible());
  Advance(30000);
  EXPECT_EQ(F->gameState, 21);
  F->NextAction();
  Advance(1000);
  EXPECT_EQ(F->gameState, 22);
  EXPECT_TRUE(F->tmrTime->Enabled());
  // "Верный ответ!": the console writes the first accepted answer, whatever was said.
  F->edFinalAnswer->SetText(F->currentQuestion.answers.value(0));
  F->FinishFinalAnswer();
  EXPECT_FALSE(F->tmrTime->Enabled());
  Advance(1000);
  EXPECT_EQ(F->gameState, 24);
  // A second press of a verdict button judges nothing again.
  F->edFinalAnswer->SetText(QString());
  F->FinishFinalAnswer();
  EXPECT_EQ(F->gameState, 24);
  ASSERT_TRUE(RunUntil([] { return F->imgContGame->Visible(); }, 60000));
  EXPECT_EQ(F->money[kFinalist], kMoney + 50000);
}

TEST_F(FinalComputerHostTest, HostOpensTheHatchesWhileThePlaceBlinks) {
  const int place = ReachHostOpening(kFinalist, false);
  ASSERT_FALSE(HasFailure());
  Advance(1000);
  EXPECT_FALSE(F->tmrWaitingFinal->Enabled());
  EXPECT_FALSE(F->tmrFinalAnimateChosenHatch->Enabled());
  Advance(60000);
  EXPECT_EQ(F->gameState, 25);

  F->NextAction();
  EXPECT_TRUE(F->tmrFinalAnimateChosenHatch->Enabled());
  std::vector<LightColorsEnum> seen;
  for (int i = 0; i < 4; ++i) {
    Advance(300);
    seen.push_back(lights[place]);
  }
  // One colour each 300 ms, round and round.
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_EQ(seen[0], seen[3]);
  ASSERT_TRUE(RunUntil([] { return F->gameState == 26 && F->tick == 32; }, 60000));
  EXPECT_FALSE(F->tmrFinalAnimateChosenHatch->Enabled());
  EXPECT_EQ(lights[place], LightColorsEnum::White);
  ASSERT_TRUE(ReachLever());
  EXPECT_EQ(F->finalStage, 1);
}

TEST_F(FinalComputerHostTest, ComputerFinalistInHostModeWaitsOnlyForTheHostsButtons) {
  Settings()->HostMode = true;
  Settings()->PlayerType[kFinalist - 1] = 5;
  EnterFinal(kFinalist, kMoney);
  // Lever and place are his own.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 21 && !F->tmrWaitingFinal->Enabled(); }, 600000));
  EXPECT_GE(currentHatch, 0);
  EXPECT_LE(currentHatch, 5);
  EXPECT_FALSE(F->edFinalAnswer->Visible());
  F->NextAction();
  // His answer comes by itself once the clock runs.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 24; }, 20000));
  ASSERT_TRUE(RunUntil([] { return F->gameState == 20; }, 600000));
  EXPECT_EQ(F->finalStage, 2);
}

// However the answer closes without a verdict (a computer finalist answers, the clock runs out),
// the verdict buttons go grey with it and the hint stops asking for one.
TEST_F(FinalComputerHostTest, VerdictButtonsCloseWithTheAnswerWhateverClosesIt) {
  using hosttest::C;
  const QString verdictHint = QStringLiteral(
      "Если игрок дал верный ответ, нажмите кнопку \"Верный ответ!\". Иначе нажмите \"Неверный ответ!\"");
  for (const bool computer : {true, false}) {
    SCOPED_TRACE(computer ? "a computer finalist answers" : "the clock runs out");
    Settings()->HostMode = true;
    Settings()->PlayerType[kFinalist - 1] = computer ? 5 : 0;
    EnterFinal(kFinalist, kMoney);
    HostModeOpen();
    if (!computer) {
      ASSERT_TRUE(ReachLever());
      SpinAndStop();
      vqtest::PressKey(F, DigitKey(HatchDrawn(false)));
    }
    ASSERT_TRUE(RunUntil([] { return F->gameState == 21 && !F->tmrWaitingFinal->Enabled(); }, 600000));
    ASSERT_TRUE(vqtest::Click(C().btnTime));
    ASSERT_TRUE(RunUntil([] { return F->gameState == 22; }, 5000));
    EXPECT_TRUE(vqtest::Clickable(C().btnFinalAcceptAsRight) && vqtest::Clickable(C().btnFinalAcceptAsWrong));
    EXPECT_EQ(C().sbHostHints->SimpleText(), verdictHint);
    ASSERT_TRUE(RunUntil([] { return F->gameState != 22; }, 20000));
    EXPECT_FALSE(C().btnFinalAcceptAsRight->Enabled());
    EXPECT_FALSE(C().btnFinalAcceptAsWrong->Enabled());
    EXPECT_NE(C().sbHostHints->SimpleText(), verdictHint);
    LeaveGame();
  }
}

}  // namespace
