// The final as the players see it at 1280 x 720, saved as pictures to look at.
#include "game_driver.h"

namespace {

// Plays the final on the shared final board; each check only needs SaveScreenshot to return a
// non-empty string, the pictures themselves are not compared.
class FinalScreenshotsTest : public vqtest::FinalBoardTest {};

TEST_F(FinalScreenshotsTest, PlaceAnswerPrizeAndChoice) {
  EnterFinal(2, 14000);
  // The pictures are meant at this fixed size, so the test stops if the window has another.
  ASSERT_EQ(F->Width(), 1280);
  ASSERT_EQ(F->Height(), 720);
  ASSERT_TRUE(ReachLever());
  SpinAndStop();
  vqtest::PressKey(F, DigitKey(HatchDrawn(false)));
  EXPECT_FALSE(vqtest::SaveScreenshot(F, QStringLiteral("final-1-place-chosen")).isEmpty());

  ASSERT_TRUE(ReachAnswerBox());
  vqtest::TypeText(F->edFinalAnswer, RightAnswer());
  EXPECT_FALSE(vqtest::SaveScreenshot(F, QStringLiteral("final-2-typed-answer")).isEmpty());
  vqtest::PressKey(F, VK_RETURN);

  ASSERT_TRUE(RunUntil([] { return F->gameState == 24 && F->tmrMoney->Enabled(); }, 30000));
  // Sixty milliseconds catch the prize count partway, while tmrMoney is still running.
  Advance(60);  // a few steps into the count
  EXPECT_FALSE(vqtest::SaveScreenshot(F, QStringLiteral("final-3-prize-count")).isEmpty());

  ASSERT_TRUE(RunUntil([] { return F->imgContGame->Visible(); }, 30000));
  EXPECT_FALSE(vqtest::SaveScreenshot(F, QStringLiteral("final-4-continue-or-take")).isEmpty());

  ASSERT_TRUE(vqtest::Click(F->imgTakeAMoney));
  ASSERT_TRUE(RunUntil(vqtest::FinalEnded, 30000));
  EXPECT_FALSE(vqtest::SaveScreenshot(F, QStringLiteral("final-5-total")).isEmpty());
}

TEST_F(FinalScreenshotsTest, BlinkingPlaceInHostMode) {
  // A drawn place, so once the blinking ends the finalist falls and the last picture shows the
  // fallen board.
  ReachHostOpening(5, true);
  ASSERT_FALSE(HasFailure());
  F->NextAction();
  Advance(300);
  EXPECT_FALSE(vqtest::SaveScreenshot(F, QStringLiteral("final-6-blinking-place")).isEmpty());
  ASSERT_TRUE(RunUntil(vqtest::FinalEnded, 60000));
  EXPECT_FALSE(vqtest::SaveScreenshot(F, QStringLiteral("final-7-fallen")).isEmpty());
}

}  // namespace
