// The final's stages by a human finalist, from a board set up as round 4's end leaves it.
#include "game_driver.h"

#include "core/Gfxcache.h"

namespace {

constexpr int kFinalist = 3;  // his hatch; index 2
constexpr int kMoney = 7000;  // his money from the main game

// Attaches a FinalRecord in SetUp, so every test can check the stages, prize counts and ending it
// saw; the record lives as long as the fixture and so outlives the game.
class FinalStagesTest : public vqtest::FinalBoardTest {
protected:
  void SetUp() override {
    FinalBoardTest::SetUp();
    record.Attach();
  }
  // money is indexed by hatch number 1..5, while the label arrays start at 0, hence kFinalist here
  // and kFinalist - 1 below.
  int Money() const { return F->money[kFinalist]; }
  QString MoneyLabel() const { return F->moneyLabels[kFinalist - 1]->Caption(); }
  // Two minutes of show time, enough for a whole opening or prize count.
  bool RunLong(const std::function<bool()>& cond) { return RunUntil(cond, 120000); }
  // Stages 1 and 2 answered right, going on after each.
  void ReachStageThree() {
    EnterFinal(kFinalist, kMoney);
    for (int stage = 1; stage <= 2; ++stage) {
      PlayStage(true, false);
      ASSERT_TRUE(vqtest::Click(F->imgContGame));
    }
  }
  // The choice counts as open only when both pictures take clicks, not merely when they are
  // visible.
  static bool ChoiceOpen() { return vqtest::Clickable(F->imgContGame) && vqtest::Clickable(F->imgTakeAMoney); }

  vqtest::FinalRecord record;
};

TEST_F(FinalStagesTest, SetUpTakesTheLastPlayerAndShowsTheFinalSplash) {
  EnterFinal(kFinalist, kMoney);
  Advance(5000);  // t5
  EXPECT_EQ(finalist, kFinalist - 1);
  EXPECT_EQ(F->finalStage, 1);
  // EnterFinal set leader to 3 % 5 = 3; the final's setup clears it to -1.
  EXPECT_EQ(leader, -1);
  EXPECT_TRUE(F->imgSplash->Visible());
  for (int h = 0; h < 6; ++h) EXPECT_EQ(lights[h], LightColorsEnum::Blue);
  Advance(6000);  // t11: the splash goes, the finalist's marker stands in the middle
  EXPECT_FALSE(F->imgSplash->Visible());
  TImage* marker = playerImages[kFinalist - 1];
  // Centred: the marker's left is the place's left plus half of the width left over, (place width
  // - marker width) / 2; the same holds for top.
  EXPECT_EQ(marker->Left(), F->imgPlace->Left() + (F->imgPlace->Width() - marker->Width()) / 2);
  EXPECT_EQ(marker->Top(), F->imgPlace->Top() + (F->imgPlace->Height() - marker->Height()) / 2);
  ASSERT_TRUE(ReachLever());
  EXPECT_EQ(F->mechanismOperator, kFinalist - 1);
  EXPECT_EQ(currentRound, -1);
  EXPECT_FALSE(F->tmrWaitingFinal->Enabled());
}

TEST_F(FinalStagesTest, ClickOnAHatchBeforeTheStopChangesNothing) {
  EnterFinal(kFinalist, kMoney);
  ASSERT_TRUE(ReachLever());
  // Any hatch other than the current one, so a change of currentHatch would show.
  const int hatch = currentHatch == 4 ? 5 : 4;
  EXPECT_TRUE(vqtest::Click(hatchImages[hatch]));
  vqtest::PressKey(F, DigitKey(hatch));
  EXPECT_NE(currentHatch, hatch);
  EXPECT_FALSE(F->tmrWaitingFinal->Enabled());
  // Thirty seconds with no stop leave the machine waiting at the lever in state 20.
  Advance(30000);
  EXPECT_EQ(F->gameState, 20);
}

TEST_F(FinalStagesTest, RightAtStageOneThenGoingOnGivesThePrizeBack) {
  EnterFinal(kFinalist, kMoney);
  PlayStage(true, false);
  ASSERT_TRUE(ChoiceOpen());
  EXPECT_EQ(Money(), kMoney + 50000);
  EXPECT_EQ(MoneyLabel(), FormatInt(kMoney + 50000));
  // Stage 1's prize of 50000 counts up in 8 tmrMoney steps, and its spin opened 3 hatches.
  ASSERT_EQ(record.prizeCounts, std::vector<int>{8});
  EXPECT_EQ(record.drawnAtStage, std::vector<int>{3});
  EXPECT_TRUE(F->imgBorder->Visible());
  EXPECT_FALSE(F->imgQuestion->Visible());

  EXPECT_TRUE(vqtest::Click(F->imgContGame));
  EXPECT_FALSE(F->imgContGame->Visible());
  EXPECT_FALSE(F->imgTakeAMoney->Visible());
  EXPECT_EQ(F->finalStage, 2);
  // Going on takes the stage prize back, leaving the main game's 7000.
  EXPECT_EQ(Money(), kMoney);
  EXPECT_EQ(MoneyLabel(), FormatInt(kMoney));
  for (int h = 0; h < 6; ++h) EXPECT_EQ(lights[h], LightColorsEnum::Base);

  // Stage 2 draws four hatches and is worth 100000.
  ASSERT_TRUE(ReachLever());
  SpinAndStop();
  EXPECT_EQ(vqtest::FinalRecord::DrawnCount(), 4);
  // The keypad key chooses a place just as the digit key does.
  vqtest::PressKey(F, KeypadKey(HatchDrawn(false)));
  ASSERT_TRUE(RunLong([] { return F->gameState == 21 && F->LabelMoney->Visible(); }));
  EXPECT_EQ(F->LabelMoney->Caption(), QStringLiteral("100000"));
}

TEST_F(FinalStagesTest, SavedAtStageTwoPlaysTheSameStageAgain) {
  EnterFinal(kFinalist, kMoney);
  PlayStage(true, false);
  ASSERT_TRUE(vqtest::Click(F->imgContGame));
  ASSERT_TRUE(ReachLever());
  SpinAndStop();
  vqtest::PressKey(F, DigitKey(HatchDrawn(false)));
  ASSERT_TRUE(ReachAnswerBox());
  const QString firstQuestion = F->currentQuestion.text;
  TypeAnswer(QStringLiteral("не знаю"));
  // A wrong answer on a place that is not drawn leads to state 25, where the right answer is
  // shown.
  ASSERT_TRUE(RunLong([] { return F->gameState == 25; }));
  EXPECT_EQ(F->lblRightAnswer->Caption(), F->currentQuestion.answers.value(0));
  EXPECT_TRUE(F->lblRightAnswer->Visible());
  EXPECT_TRUE(F->imgChoosenAnswer->Visible());
  // His place stays White, every other light turns Red until the hatches open.
  for (int h = 0; h < 6; ++h)
    EXPECT_EQ(lights[h], h == currentHatch ? LightColorsEnum::White : LightColorsEnum::Red);
  ASSERT_TRUE(RunLong([] { return F->gameState == 26; }));
  for (int h = 0; h < 6; ++h) {
    if (openHatches[h]) {
      EXPECT_EQ(lights[h], LightColorsEnum::Black);
    }
  }

  // The same stage again: a fresh spin, a fresh question, the same prize and money.
  ASSERT_TRUE(ReachLever());
  EXPECT_EQ(F->finalStage, 2);
  EXPECT_EQ(Money(), kMoney);
  for (int h = 0; h < 6; ++h) EXPECT_EQ(lights[h], LightColorsEnum::Base);
  SpinAndStop();
  vqtest::PressKey(F, DigitKey(HatchDrawn(false)));
  ASSERT_TRUE(ReachAnswerBox());
  EXPECT_EQ(F->LabelMoney->Caption(), QStringLiteral("100000"));
  EXPECT_NE(F->currentQuestion.text, firstQuestion);
  // The record counts one step from state 26 back to 20, the saved repeat of the stage.
  EXPECT_EQ(record.savedAndRepeated, 1);
}

TEST_F(FinalStagesTest, SavedAtStageThreeIsShownTheMillionWithoutIt) {
  ReachStageThree();
  EXPECT_EQ(F->finalStage, 3);
  fTVScreen->Show();  // the audience's card shows the same figure
  PlayStage(false, false);
  ASSERT_TRUE(vqtest::FinalEnded());
  EXPECT_EQ(record.ending, vqtest::FinalEnding::SavedAtStageThree);
  // Stages 1, 2 and 3 draw 3, 4 and 5 hatches.
  EXPECT_EQ(record.drawnAtStage, (std::vector<int>{3, 4, 5}));
  // Saved at stage 3, the money stays 7000 while the label and the TV card show 7000 + 1000000.
  EXPECT_EQ(Money(), kMoney);
  EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(kMoney + 1000000));
  EXPECT_TRUE(F->LabelMoney->Visible());
  EXPECT_TRUE(F->imgTotalPrize->Visible());
  // The total-prize picture sits 30 pixels below the border's top.
  EXPECT_EQ(F->imgTotalPrize->Top(), F->imgBorder->Top() + 30);
  EXPECT_FALSE(F->nameLabels[kFinalist - 1]->Visible());
  EXPECT_FALSE(F->moneyLabels[kFinalist - 1]->Visible());
  EXPECT_EQ(fTVScreen->moneyLabels[kFinalist - 1]->Caption(), FormatInt(kMoney + 1000000));
  ExpectParked();
}

TEST_F(FinalStagesTest, PlaceDrawnFallsAndKeepsTheMoneyOfTheMainGame) {
  EnterFinal(kFinalist, kMoney);
  // A wrong answer on a drawn place drops the finalist, and only the main game's money remains.
  PlayStage(false, true);
  ASSERT_TRUE(vqtest::FinalEnded());
  EXPECT_EQ(record.ending, vqtest::FinalEnding::Fell);
  EXPECT_EQ(Money(), kMoney);
  EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(kMoney));
  EXPECT_TRUE(F->LabelMoney->Visible());
  EXPECT_FALSE(playerImages[kFinalist - 1]->Visible());
  EXPECT_FALSE(F->imgQuestion->Visible());
  // The lights stay as the opening left them: drawn hatches Black, the rest Red.
  for (int h = 0; h < 6; ++h)
    EXPECT_EQ(lights[h], openHatches[h] ? LightColorsEnum::Black : LightColorsEnum::Red);
  ExpectParked();
}

TEST_F(FinalStagesTest, TakingTheMoneyAfterStageOneEndsWithItAndBlueLights) {
  EnterFinal(kFinalist, kMoney);
  // With a right answer the drawn place never opens, so taking the money ends the final at 57000.
  PlayStage(true, true);  // a right answer: the drawn place never opens
  ASSERT_TRUE(ChoiceOpen());
  EXPECT_TRUE(vqtest::Click(F->imgTakeAMoney));
  EXPECT_FALSE(F->imgContGame->Visible());
  ASSERT_TRUE(RunLong(vqtest::FinalEnded));
  EXPECT_EQ(record.ending, vqtest::FinalEnding::TookTheMoney);
  EXPECT_EQ(Money(), kMoney + 50000);
  EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(kMoney + 50000));
  EXPECT_TRUE(F->imgBorder->Visible());
  // Taking the money turns every light Blue.
  for (int h = 0; h < 6; ++h) EXPECT_EQ(lights[h], LightColorsEnum::Blue);
  ExpectParked();
}

TEST_F(FinalStagesTest, RightAtStageThreeWinsTheMillionWithNoChoice) {
  ReachStageThree();
  PlayStage(true, false);
  ASSERT_TRUE(vqtest::FinalEnded());
  EXPECT_FALSE(F->imgContGame->Visible());
  EXPECT_FALSE(F->imgTakeAMoney->Visible());
  EXPECT_EQ(record.ending, vqtest::FinalEnding::WonStageThree);
  // Stage 3's million counts in 151 steps, after 8 and 16 for the earlier stages.
  EXPECT_EQ(record.prizeCounts, (std::vector<int>{8, 16, 151}));
  EXPECT_EQ(Money(), kMoney + 1000000);
  EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(kMoney + 1000000));
  ExpectParked();
}

TEST_F(FinalStagesTest, EnterOnAnEmptyBoxIsAWrongAnswer) {
  EnterFinal(kFinalist, kMoney);
  ASSERT_TRUE(ReachLever());
  SpinAndStop();
  vqtest::PressKey(F, DigitKey(HatchDrawn(false)));
  // Enter before the box is open does nothing.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 21 && F->tick == 10; }, 60000));
  vqtest::PressKey(F, VK_RETURN);
  EXPECT_EQ(F->gameState, 21);
  ASSERT_TRUE(ReachAnswerBox());
  EXPECT_TRUE(F->edFinalAnswer->Visible());
  EXPECT_TRUE(F->edFinalAnswer->Enabled());
  EXPECT_TRUE(F->edFinalAnswer->Text().isEmpty());
  EXPECT_TRUE(F->tmrTime->Enabled());
  // Enter on the empty box is taken as an answer at once: state 23, then 25 one second later as a
  // wrong one.
  vqtest::PressKey(F, VK_RETURN);
  EXPECT_EQ(F->gameState, 23);
  EXPECT_FALSE(F->tmrTime->Enabled());
  EXPECT_FALSE(F->edFinalAnswer->Visible());
  Advance(1000);
  EXPECT_EQ(F->gameState, 25);
}

TEST_F(FinalStagesTest, TypedAnswerIsJudgedWithBlanksAndCapitals) {
  EnterFinal(kFinalist, kMoney);
  ASSERT_TRUE(ReachLever());
  SpinAndStop();
  vqtest::PressKey(F, DigitKey(HatchDrawn(true)));
  ASSERT_TRUE(ReachAnswerBox());
  // Leading and trailing blanks and upper case still match the first accepted answer, giving state
  // 24 and 50000 in money[0].
  TypeAnswer(QStringLiteral("  ") + RightAnswer().toUpper() + QStringLiteral(" "));
  Advance(1000);
  EXPECT_EQ(F->gameState, 24);
  EXPECT_EQ(F->money[0], 50000);
}

TEST_F(FinalStagesTest, AtTheClocksEndTheTypedTextIsJudged) {
  EnterFinal(kFinalist, kMoney);
  ASSERT_TRUE(ReachLever());
  SpinAndStop();
  vqtest::PressKey(F, DigitKey(HatchDrawn(false)));
  ASSERT_TRUE(ReachAnswerBox());
  vqtest::TypeText(F->edFinalAnswer, RightAnswer());  // typed, never sent
  // After 12 s the box is still open in state 22; one more second, the clock's -3, hides it.
  Advance(12000);
  EXPECT_EQ(F->gameState, 22);
  Advance(1000);  // the clock's -3
  EXPECT_FALSE(F->edFinalAnswer->Visible());
  ASSERT_TRUE(RunUntil([] { return F->gameState == 25 || F->gameState == 24; }, 5000));
  // The typed text is still judged: the finalist wrote it in time.
  EXPECT_EQ(F->gameState, 24);
}

}  // namespace
