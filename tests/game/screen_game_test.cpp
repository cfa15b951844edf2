// The start and the end of a game on the game screen.
#include "game_driver.h"

#include "core/Audio.h"
#include "game/GameState.h"
#include "game/Hatches.h"
#include "game/PlayerBrain.h"
#include "platform/SoundOut.h"

namespace {

// PlayIntoTheFinal sets a spread of final-stage state by hand, so a later LeaveGame must reset
// every piece of it.
class ScreenGameTest : public vqtest::GameTest {
protected:
  // These eight timers are switched on by PlayIntoTheFinal and must all be off after leaving.
  std::vector<TTimer*> ShowTimers() const {
    return {F->tmrMoney,  F->tmrPulseAnimation, F->tmrRotator, F->tmrTime,
            F->tmrWaiting, F->tmrWaitingFinal,  F->tmrDecided, F->tmrFinalAnimateChosenHatch};
  }

  // A game left somewhere in the final, with everything the show sets on the way.
  void PlayIntoTheFinal() {
    // Each value here differs from what a fresh game holds, so every reset after leaving is
    // observable.
    currentRound = 5;
    F->gameState = 23;
    F->finalStage = 2;
    F->tick = 7;
    firstQuestion = false;
    mechanismPhase = 1;
    leverFrame = 9;
    // Only player 5 stays in, holding 150000, with the label, name and picture of players 1 to 4
    // hidden.
    for (int p = 1; p <= 4; ++p) F->isPlayerInGame[p] = false;
    F->money[5] = 150000;
    F->moneyLabels[4]->SetCaption(QStringLiteral("150000"));
    for (int i = 0; i < 4; ++i) {
      F->nameLabels[i]->Hide();
      F->moneyLabels[i]->Hide();
      playerImages[i]->Hide();
    }
    for (TControl* c : std::initializer_list<TControl*>{F->imgContGame, F->imgTakeAMoney, F->imgBorder,
                                                        F->LabelQuestion, F->imgChoosenAnswer,
                                                        F->lblRightAnswer, F->answerLabels[0].get()})
      c->Show();
    F->imgLiver->SetEnabled(false);
    // All show timers run on purpose. If leaving missed one, the 30-second advance in the test
    // would move the state or the tick.
    for (TTimer* t : ShowTimers()) t->SetEnabled(true);
  }
};

TEST_F(ScreenGameTest, FirstGameStartsWithEveryoneInAndNothingRunning) {
  Settings()->PlayerType = {{0, 1, 3, 5, 2}};
  ASSERT_TRUE(StartGame());
  vqtest::ExpectFreshGame(*Settings());
  EXPECT_TRUE(Menu()->Visible() == false);
}

TEST_F(ScreenGameTest, LeavingStopsTheShowAndASecondGameStartsAfresh) {
  ASSERT_TRUE(StartGame());
  PlayIntoTheFinal();
  LeaveGame();

  EXPECT_FALSE(F->Visible());
  EXPECT_TRUE(Menu()->Visible());
  for (TTimer* t : ShowTimers()) EXPECT_FALSE(t->Enabled()) << t->Name().toStdString();
  EXPECT_EQ(F->gameState, 0);
  EXPECT_EQ(F->finalStage, 0);
  EXPECT_EQ(currentRound, -1);
  EXPECT_TRUE(firstQuestion);
  EXPECT_EQ(mechanismPhase, 0);
  EXPECT_EQ(leverFrame, 1);
  EXPECT_TRUE(F->imgLiver->Enabled());
  for (TControl* c : std::initializer_list<TControl*>{F->imgContGame, F->imgTakeAMoney, F->imgBorder,
                                                      F->LabelQuestion, F->imgChoosenAnswer,
                                                      F->lblRightAnswer, F->answerLabels[0].get()})
    EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
  // Leaving shows every player picture again, including those hidden for fallen players.
  for (TImage* p : playerImages) EXPECT_TRUE(p->Visible());

  // The show stays still once left.
  Advance(30000);
  EXPECT_EQ(F->gameState, 0);
  EXPECT_EQ(F->tick, 0);

  // Names and levels changed between games take effect at the next one.
  Settings()->PlayerName[2] = QStringLiteral("Вера");
  Settings()->PlayerType = {{5, 4, 3, 2, 1}};
  Menu()->Hide();
  ASSERT_TRUE(StartGame());
  vqtest::ExpectFreshGame(*Settings());
  EXPECT_EQ(F->nameLabels[2]->Caption(), QStringLiteral("Вера"));
}

TEST_F(ScreenGameTest, SoundSwitchesSetTheVolumesAtTheStart) {
  const struct {
    bool sound;
    int soundVolume;
    bool music;
    int musicVolume;
    float effects, musicLevel;
  } cases[] = {
      {false, 100, false, 100, 0.0f, 0.0f},
      {true, 40, false, 70, 0.4f, 0.0f},
      {true, 100, true, 25, 1.0f, 0.25f},
  };
  for (const auto& c : cases) {
    Settings()->Sound = c.sound;
    Settings()->SoundVolume = c.soundVolume;
    Settings()->Music = c.music;
    Settings()->MusicVolume = c.musicVolume;
    ASSERT_TRUE(StartGame());
    EXPECT_FLOAT_EQ(SoundChannelGetVolume(effectSounds.at(vqSoundEvent::vq_true)->handle), c.effects);
    EXPECT_FLOAT_EQ(SoundChannelGetVolume(musicSounds.at(vqSoundEvent::vq_bg1)->handle), c.musicLevel);
    // Leaving between cases makes each StartGame apply the volumes again from the changed
    // settings.
    LeaveGame();
  }
}

TEST_F(ScreenGameTest, ClosingTheWindowHidesItAndSilencesTheSounds) {
  ASSERT_TRUE(StartGame());
  AudioPlay(vqSoundEvent::vq_bg2);
  AudioPlay(vqSoundEvent::vq_20sec);
  // Closing must stop both the music and the effect started above and switch off the pulse
  // animation.
  F->Close();
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(SoundChannelIsPlaying(musicSounds.at(vqSoundEvent::vq_bg2)->handle));
  EXPECT_FALSE(SoundChannelIsPlaying(effectSounds.at(vqSoundEvent::vq_20sec)->handle));
  EXPECT_FALSE(F->tmrPulseAnimation->Enabled());
  // The window's bounds are what the menu takes over.
  EXPECT_EQ(Settings()->Width, F->Width());
  EXPECT_EQ(Settings()->Height, F->Height());
}

// The menu refuses such a type before it shows the game screen; should the set-up fail anyway,
// the screen stays hidden and the next showing sets up the whole game.
TEST_F(ScreenGameTest, PlayerTypeOutOfRangeStopsTheSetUpAndTheNextShowingIsWhole) {
  Settings()->PlayerType = {{0, 0, 6, 0, 0}};
  // The base is loaded and questionsPerRound zeroed by hand because F->Show is called directly
  // rather than through StartGame. The later check can then see that the failed set-up left the
  // counts untouched.
  ASSERT_TRUE(TarvexBase::Instance()->LoadFromFile(Settings()->LastBase));
  questionsPerRound = {{0, 0, 0, 0}};
  Guarded([] { F->Show(); });  // as the menu's click handler shows it
  // Guarded catches the exception thrown when type 6 indexes past the array, recording exactly one
  // message.
  ASSERT_EQ(HandledExceptions().size(), 1u);
  EXPECT_EQ(HandledExceptions()[0], QStringLiteral("array<>: index out of range"));
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(F->tmrPulseAnimation->Enabled());
  EXPECT_EQ(questionsPerRound, (boost::array<int, 4>{{0, 0, 0, 0}}));

  // Type 3 is in range, so this start must set up a whole game.
  Settings()->PlayerType = {{0, 0, 3, 0, 0}};
  ASSERT_TRUE(StartGame());
  vqtest::ExpectFreshGame(*Settings());
}

}  // namespace
