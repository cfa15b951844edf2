// The TV screen as the host works it: F10 in a running game opens the console, whose TV button
// shows the audience view, hides it and shows it again mid-game.
#include "tv_show_watch.h"

#include "host_console_view.h"

namespace {

using hosttest::C;

class TVConsoleTest : public tvtest::TVShowTest {
protected:
  // A game of five computer players under the seed, with the console opened in the game window.
  void StartWithConsole(int seed) {
    shots_ = false;
    Settings()->PlayerType = {{1, 2, 3, 4, 5}};
    Advance(std::int64_t(seed) * 1000);
    ASSERT_TRUE(StartGame());
    Advance(5000);  // the round splash
    vqtest::PressKey(F, VK_F10);
    ASSERT_TRUE(C().Visible());
  }

  static void ClickTVButton() { ASSERT_TRUE(vqtest::Click(C().btnToggleTVScreen)); }

  // All five cards at their round-1 places, fallen players included, and no clock.
  void ExpectRoundOneLayout(const char* when) {
    const int moneyLefts[] = {277, 559, 842, 1125, 1409};
    for (int i = 0; i < 5; ++i) {
      TLabel* money = TV()->moneyLabels[i].get();
      EXPECT_TRUE(money->Visible() && TV()->nameLabels[i]->Visible()) << when << ", player " << i + 1;
      EXPECT_EQ(money->Left(), moneyLefts[i]) << when << ", player " << i + 1;
      EXPECT_EQ(money->Width(), 236) << when << ", player " << i + 1;
    }
    EXPECT_FALSE(TV()->imgTimerBar->Visible()) << when;
    EXPECT_TRUE(TV()->imgPlayers->Picture()->Image() == TV()->__imgLayoutRound1->Picture()->Image()) << when;
  }
};

TEST_F(TVConsoleTest, ButtonShowsTheShowFollowedToTheFinalAndHidesItAgain) {
  StartWithConsole(2);
  ASSERT_FALSE(TV()->Visible());
  ClickTVButton();
  ASSERT_TRUE(TV()->Visible());
  ExpectRoundOneLayout("at the click");
  ExpectMoneyAsOnTheGameScreen("at the click");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TV()->nameLabels[i]->Caption(), F->nameLabels[i]->Caption());
  // The watcher checks every question to the final; the opening spin's keys go to the game window.
  Watch();
  RunShow(vqtest::FinalEnded, 2);
  EXPECT_TRUE(HandledExceptions().empty());
  EXPECT_GE(questions_, 15);
  EXPECT_GE(layouts_, 15);
  EXPECT_EQ(verdicts_, layouts_);
  EXPECT_EQ(currentRound, 5) << "the show reached the final";
  Advance(3000);  // the final's last count
  ExpectMoneyAsOnTheGameScreen("at the end");
  ClickTVButton();
  EXPECT_FALSE(TV()->Visible());
  EXPECT_TRUE(F->Visible());
}

TEST_F(TVConsoleTest, ShownAgainMidGameItTakesTheRoundOneLayoutUntilTheNextLayoutCall) {
  StartWithConsole(3);
  ClickTVButton();
  // Hidden in round 2; money moves and round 3's answers appear while it is hidden.
  RunShow([] { return currentRound == 2; }, 3);
  ClickTVButton();
  ASSERT_FALSE(TV()->Visible());
  RunShow([] { return currentRound == 3 && F->gameState == 3 && F->tick > 7; }, 3);
  ASSERT_EQ(PlayersInGame(), 3);
  const QString question = F->LabelQuestion->Caption();
  ClickTVButton();
  ASSERT_TRUE(TV()->Visible());
  ExpectRoundOneLayout("shown again");
  // It shows the money of now, and the four answers in their two rows, each with its badge.
  ExpectMoneyAsOnTheGameScreen("shown again");
  const TImage* bar = TV()->imgQuestionBar;
  for (int s = 0; s < 4; ++s) {
    TLabel* answer = TV()->answerLabels[s].get();
    EXPECT_EQ(answer->Caption(), F->answerLabels[s]->Caption()) << "slot " << s;
    EXPECT_EQ(answer->Top(), bar->Top() + (s < 2 ? 212 : 260)) << "slot " << s;
    EXPECT_TRUE(TV()->answerBadges[s]->Visible()) << "slot " << s;
    EXPECT_EQ(TV()->answerBadges[s]->Left(), answer->Left() - 45) << "slot " << s;
  }
  vqtest::SaveScreenshot(TV(), "tv-console-shown-again");
  // It stays so through this question's verdict.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 4 && F->tick >= 2; }, 60000));
  ExpectRoundOneLayout("at the verdict");
  // The next question lays it out for the players left.
  ASSERT_TRUE(RunUntil([&] { return F->LabelQuestion->Caption() != question && F->gameState == 1; }, 600000));
  ExpectLayoutOfThePlayersLeft();
  EXPECT_TRUE(HandledExceptions().empty());
}

}  // namespace
