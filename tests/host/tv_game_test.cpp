// The TV screen following a whole show: five computer players from the opening spin to the end of
// the final, with the window shown as the host shows it, and the audience's view saved as pictures.
#include "tv_show_watch.h"

#include <QFile>

namespace {

// The pictures this test saves to the build folder's screenshots/, one for each moment of the show.
const char* const kShots[] = {"tv-round1-viewers", "tv-round3-chosen", "tv-round4-clock", "tv-wrong-bar",
                              "tv-final", "tv-round2-cards", "tv-round2-duel-start", "tv-round4-splash"};

class TVGameTest : public tvtest::TVShowTest {
protected:
  void PlayComputersToTheEnd(int seed) {
    Settings()->PlayerType = {{1, 2, 3, 4, 5}};
    Advance(std::int64_t(seed) * 1000);
    ASSERT_TRUE(StartGame());
    TV()->Show();  // the host's TV button
    Watch();
    RunShow(vqtest::FinalEnded, seed);
    Advance(3000);  // the final's last count
  }
};

TEST_F(TVGameTest, WholeGameOfComputersFollowedQuestionByQuestionWithTheViewers) {
  Settings()->twitchInteractiveEnabled = true;
  PlayComputersToTheEnd(1);
  EXPECT_TRUE(HandledExceptions().empty());
  EXPECT_GE(questions_, 15);
  EXPECT_GE(layouts_, 15);
  EXPECT_EQ(verdicts_, layouts_);
  EXPECT_GT(clockTicks_, 100);
  // Every duel in rounds 1 to 3 and round 4 from its splash on showed the full time first.
  EXPECT_GT(fullClocks_, 3 * layouts_);
  ExpectMoneyAsOnTheGameScreen("at the end");
  for (const char* name : kShots)
    EXPECT_TRUE(QFile::exists(vqtest::ScreenshotDir() + QStringLiteral("/%1.png").arg(QLatin1String(name)))) << name;
}

// The seed's game ends rounds both ways, by a fall and with their questions used up, and its final
// goes on past stage 1; the watcher checks the bar after every step of the show, and the cards
// and the clock from each fall to the next splash. A minute after the end the bar is still empty.
TEST_F(TVGameTest, TheBarHoldsAQuestionOnlyWhileTheGameScreenDoesToTheGamesEnd) {
  shots_ = false;
  Settings()->twitchInteractiveEnabled = true;
  PlayComputersToTheEnd(2);
  EXPECT_TRUE(HandledExceptions().empty());
  EXPECT_GE(endsByFall_, 1);
  EXPECT_GE(endsByQuestions_, 1);
  EXPECT_EQ(endsByFall_ + endsByQuestions_, 4);
  EXPECT_GT(emptiedWithinRound_, 0);
  EXPECT_GE(splashSteps_, 3 * 7) << "rounds 2 to 4, each splash's seven steps";
  EXPECT_GE(openingSteps_, 3);
  EXPECT_GT(fallSteps_, 0);
  EXPECT_GT(finalStartSteps_, 0);
  EXPECT_GT(F->finalStage, 1) << "the final went on past its first stage";
  EXPECT_GT(betweenStages_, 0);
  EXPECT_GT(endSteps_, 0);
  Advance(60000);
  EXPECT_FALSE(F->LabelQuestion->Visible());
  vqtest::ExpectEmptyTvBar();
}

TEST_F(TVGameTest, HiddenItGetsTheTextsButNoneOfTheWritesMadeOnlyWhileItShows) {
  Settings()->PlayerType = {{1, 2, 3, 4, 5}};
  ASSERT_TRUE(StartGame());
  TfTVScreen* tv = TV();
  ASSERT_FALSE(tv->Visible());
  const QImage ticker = tv->imgTicker->Picture()->Image();
  // To the answer window of the first question: the bonus has been paid by then.
  RunShow([] { return F->tmrTime->Enabled() && secondsLeft < 18; }, 1);
  EXPECT_EQ(F->moneyLabels[0]->Caption(), "1000");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tv->moneyLabels[i]->Caption(), "0");
    EXPECT_EQ(tv->nameLabels[i]->Caption(), Settings()->PlayerName[i]);
  }
  EXPECT_EQ(tv->labelTimerQ->Caption(), "20");
  EXPECT_TRUE(tv->imgTicker->Picture()->Image() == ticker);
  // The question and the answer texts go there all the same; their layout does not.
  EXPECT_EQ(tv->LabelQuestion->Caption(), F->LabelQuestion->Caption());
  EXPECT_TRUE(tv->LabelQuestion->Visible());
  for (int s = 0; s <= 1; ++s) {
    EXPECT_EQ(tv->answerLabels[s]->Caption(), F->answerLabels[s]->Caption());
    EXPECT_TRUE(tv->answerLabels[s]->Visible());
    EXPECT_FALSE(tv->answerBadges[s]->Visible());
  }
  // The duel layout is set while hidden too.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(tv->moneyLabels[i]->Visible(), i == currentHatch - 1 || i == chooseplayer - 1);
  // The pulse runs on its picture whether shown or not.
  EXPECT_TRUE(tv->imgInteractivePulse->Picture()->Image() == F->imgPulse->Picture()->Image());
  ASSERT_TRUE(RunUntil([] { return F->gameState == 5; }, 60000));
  EXPECT_FALSE(tv->imgChosenAnswerLeft->Visible());
  EXPECT_TRUE(tv->imgQuestionBar->Picture()->Image() == tv->__imgQNormal->Picture()->Image());
  EXPECT_TRUE(HandledExceptions().empty());
}

}  // namespace
