// The game screen as the players see it, saved as pictures to look at.
#include "support/GameFixture.h"

#include "game/GameState.h"
#include "game/Gamelogic.h"

namespace {

class ScreenShotTest : public vqtest::GameTest {
protected:
  // A round-3 question from the default base with its four answers laid out, as state 3 shows it.
  void ShowRoundThreeQuestion() {
    ASSERT_TRUE(StartGame());
    F->imgSplash->Hide();  // as the splash timer does after five seconds
    currentRound = 3;
    currentHatch = 1;
    ShowQuestionFrame();
    ASSERT_TRUE(ShowRoundQuestion());
    F->ShuffleAnswers();
    F->ShowAnswers();
    F->LayoutAnswers();
    for (TControl* c : std::initializer_list<TControl*>{F->imgPulse, F->imgPulseBar, F->imgTicker,
                                                        F->imgTimer, F->lblTimer, F->LabelMoney,
                                                        F->imgTotalPrize})
      c->Show();
    F->LabelMoney->SetCaption(F->moneyLabels[0]->Caption());
  }
};

TEST_F(ScreenShotTest, RoundThreeQuestionWithFourAnswers) {
  ShowRoundThreeQuestion();
  for (int s = 0; s <= 3; ++s) {
    EXPECT_TRUE(F->answerLabels[s]->Visible());
    EXPECT_TRUE(numberImages[s]->Visible());
    EXPECT_EQ(F->answerLabels[s]->Caption(), F->currentQuestion.answers[answerOrder[s]]);
  }
  EXPECT_TRUE(F->answerLabels[4]->Caption().isEmpty());
  const QString path = vqtest::SaveScreenshot(F, QStringLiteral("game-round3-1280x720"));
  EXPECT_FALSE(path.isEmpty());
}

TEST_F(ScreenShotTest, RoundThreeQuestionFullHd) {
  Settings()->FullScreen = true;
  ShowRoundThreeQuestion();
  EXPECT_EQ(F->Width(), 1920);
  EXPECT_EQ(F->Height(), 1080);
  vqtest::SaveScreenshot(F, QStringLiteral("game-round3-1920x1080"));
}

// A final question as the final shows it: the border along the bottom, the prize frame over it and
// the answer box; then the continue and take-the-money pictures.
TEST_F(ScreenShotTest, FinalQuestionWithThePrizeOverTheBorder) {
  ASSERT_TRUE(StartGame());
  F->imgSplash->Hide();
  currentRound = 5;
  F->finalStage = 1;
  for (TControl* c : std::initializer_list<TControl*>{F->imgQuestion, F->imgBorder, F->imgPulseBar,
                                                      F->imgTicker, F->imgPulse, F->imgTotalPrize,
                                                      F->LabelMoney, F->imgTimer, F->lblTimer})
    c->Show();
  F->LabelMoney->SetCaption(FormatInt(50000));
  ASSERT_TRUE(ShowFinalQuestion());
  F->edFinalAnswer->Show();
  F->edFinalAnswer->SetText(QStringLiteral("Ответ"));
  F->FormResize(F);
  EXPECT_EQ(F->imgTotalPrize->Top(), F->imgBorder->Top() + 30);
  vqtest::SaveScreenshot(F, QStringLiteral("game-final-question"));
  F->edFinalAnswer->Hide();
  F->imgContGame->Show();
  F->imgTakeAMoney->Show();
  vqtest::SaveScreenshot(F, QStringLiteral("game-final-choice"));
}

}  // namespace
