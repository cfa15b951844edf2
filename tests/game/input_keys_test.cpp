// The game keys and the hatch clicks: which key acts in which moment, and the modifier rules.
#include "game_driver.h"

#include "core/Gfxcache.h"
#include "game/Gamelogic.h"

namespace {

// A fixture that starts a game in SetUp; its three helpers then put the form straight into one
// moment by writing its fields, so each test presses keys or clicks against a known state.
// PlayerType is indexed from zero, so index 1 is hatch 2, and type 0 is the human one the helpers
// enable hatches for.
class InputKeysTest : public vqtest::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(StartGame());
    // Every test starts here with gameState 0 and the lever enabled, which the Space test asserts
    // before its first press.
    Advance(5000);  // the game-start splash has gone; the opening spin waits
  }

  // Round state 1: the asker (hatch 2) chooses, player 4 has fallen.
  void AskerChooses(int askerType) {
    Settings()->PlayerType[1] = askerType;
    F->isPlayerInGame[4] = false;
    currentRound = 2;
    currentHatch = 2;
    F->gameState = 1;
    awaitingChoice = true;
    // All hatches go off first; only for a human asker are the waiting ones turned back on, so a
    // computer asker's hatches refuse clicks.
    EnableHatches(false);
    if (askerType == 0) EnableWaitingHatches();
  }

  // Round state 3 with the answer window open for the answerer on hatch 3.
  void AnswerWindow(int round, int answererType) {
    // Hatch 3's answerer is PlayerType[2]; the two tests use type 0 for a human and type 4 for a
    // computer.
    Settings()->PlayerType[2] = answererType;
    currentRound = round;
    currentHatch = 1;
    chooseplayer = 3;
    F->rightAnswerSlot = 0;
    F->gameState = 3;
    F->tick = 0;
    // 255 means no answer yet; the tests check it stays 255 whenever a key or click must do
    // nothing.
    F->chosenAnswer = 255;
    // isPlayerInGame[0] stands for the open answer window: a taken answer clears it, and clearing
    // it by hand closes the window.
    F->isPlayerInGame[0] = true;
    F->tmrTime->SetEnabled(true);
  }

  // Final state 20 after the stop: the finalist on hatch 5 chooses his place.
  void FinalPlace(int finalistType) {
    Settings()->PlayerType[4] = finalistType;
    for (int h = 1; h <= 4; ++h) F->isPlayerInGame[h] = false;
    finalist = 4;
    F->finalStage = 1;
    F->gameState = 20;
    // Hatches 1 to 4 are out, finalist 4 is the one on hatch 5, and the place starts on hatch 3,
    // which the rejected cases expect to keep.
    F->tick = 18;
    currentHatch = 3;
    awaitingChoice = true;
    EnableHatches(finalistType == 0);
  }
};

TEST_F(InputKeysTest, AltEnterTogglesFullScreenWhateverElseIsHeld) {
  struct Case {
    TShiftState shift;
    bool toggles;
  } cases[] = {{ssAlt, true},           {ssAlt | ssCtrl, true}, {ssAlt | ssShift, true},
               {TShiftState(), false},  {ssCtrl, false},        {ssShift, false}};
  // Each case toggles from whatever the previous case left, so the expectation is taken against
  // before and not against a fixed value.
  for (const Case& c : cases) {
    const bool before = Settings()->FullScreen;
    vqtest::PressKey(F, VK_RETURN, c.shift);
    EXPECT_EQ(Settings()->FullScreen, c.toggles ? !before : before) << c.shift.Bits();
    // Border style has to follow the setting: none exactly while full screen.
    EXPECT_EQ(F->BorderStyle() == bsNone, Settings()->FullScreen);
  }
  EXPECT_TRUE(Dialogs().Records().empty());
}

TEST_F(InputKeysTest, EscAsksOnlyWithNoModifierKeyHeld) {
  struct Case {
    TShiftState shift;
    bool asks;
  } cases[] = {{TShiftState(), true}, {ssLeft, true},         {ssShift, false},
               {ssAlt, false},        {ssCtrl, false},        {ssCtrl | ssAlt, false}};
  // Records are cleared per case, and No is queued only where the question is expected, so the
  // game stays open for the next case.
  for (const Case& c : cases) {
    Dialogs().ClearRecords();
    if (c.asks) Dialogs().Reply(mrNo);
    vqtest::PressKey(F, VK_ESCAPE, c.shift);
    if (c.asks) {
      ASSERT_EQ(Dialogs().Records().size(), 1u) << c.shift.Bits();
      const DialogRecord& asked = Dialogs().Records().front();
      EXPECT_EQ(asked.kind, QStringLiteral("MessageDlg"));
      EXPECT_EQ(asked.text,
                QStringLiteral("Вы действительно хотите закончить игру?\nВсе данные об этой игре будут потеряны!"));
      EXPECT_EQ(asked.flags, mbYes | mbNo);
    } else {
      EXPECT_TRUE(Dialogs().Records().empty()) << c.shift.Bits();
    }
    EXPECT_TRUE(F->Visible());
  }
}

TEST_F(InputKeysTest, TheExitLabelAsksTooAndNoKeepsTheGame) {
  Dialogs().Reply(mrNo);
  EXPECT_TRUE(vqtest::Click(F->lblExit));
  EXPECT_EQ(Dialogs().RecordsOf("MessageDlg").size(), 1u);
  EXPECT_TRUE(F->Visible());
  // Yes on the same label closes the game window and brings the menu back.
  Dialogs().Reply(mrYes);
  EXPECT_TRUE(vqtest::Click(F->lblExit));
  EXPECT_FALSE(F->Visible());
  EXPECT_TRUE(Menu()->Visible());
}

TEST_F(InputKeysTest, SpaceAndThePostedSpaceWorkTheLeverOnlyWhileItIsEnabled) {
  ASSERT_TRUE(F->imgLiver->Enabled());
  vqtest::PressKey(F, VK_SPACE);
  EXPECT_EQ(mechanismPhase, 1);
  Advance(1000);
  // The chat link's Space arrives as a posted key-down.
  PostKeyDown(F, VK_SPACE);
  EXPECT_EQ(mechanismPhase, 1);
  // The posted key-down only acts once Deliver dispatches it; that second press stops the lever
  // and disables it.
  Deliver();
  EXPECT_EQ(mechanismPhase, 2);
  EXPECT_FALSE(F->imgLiver->Enabled());
  // The lights slow down to the landing; Space now does nothing.
  vqtest::PressKey(F, VK_SPACE);
  PostKeyDown(F, VK_SPACE);
  Deliver();
  EXPECT_EQ(mechanismPhase, 2);
  // After the landing the show reaches the question state on its own, and the lever still must not
  // start the rotator.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 1; }, 60000));
  // During the question the lever stays off.
  vqtest::PressKey(F, VK_SPACE);
  EXPECT_EQ(mechanismPhase, 2);
  EXPECT_FALSE(F->tmrRotator->Enabled());
}

TEST_F(InputKeysTest, TheLeverTakesAClick) {
  EXPECT_TRUE(vqtest::Click(F->imgLiver));
  EXPECT_EQ(mechanismPhase, 1);
  EXPECT_TRUE(vqtest::Click(F->imgLiver));
  EXPECT_EQ(mechanismPhase, 2);
  // The third click is refused because the stop has already disabled the lever.
  EXPECT_FALSE(vqtest::Click(F->imgLiver));
}

TEST_F(InputKeysTest, AskersKeysChooseOnlyAnotherPlayerStillInTheGame) {
  struct Case {
    Word key;
    int chosen;  // 0: nothing happens
  } cases[] = {{'2', 0}, {VK_NUMPAD2, 0}, {'4', 0}, {'6', 0}, {VK_NUMPAD6, 0}, {'7', 0},
               {'C', 0}, {VK_F5, 0},      {'3', 3}, {VK_NUMPAD5, 5}, {'1', 1}};
  for (const Case& c : cases) {
    AskerChooses(0);
    // Reset to 255 so a case that must choose nothing can be told from the previous case's choice.
    chooseplayer = 255;
    vqtest::PressKey(F, c.key);
    if (c.chosen == 0) {
      EXPECT_EQ(F->gameState, 1) << c.key;
      EXPECT_EQ(chooseplayer, 255) << c.key;
      EXPECT_TRUE(awaitingChoice);
    } else {
      EXPECT_EQ(F->gameState, 2) << c.key;
      EXPECT_EQ(chooseplayer, c.chosen) << c.key;
      EXPECT_FALSE(awaitingChoice);
      EXPECT_TRUE(F->tmrWaiting->Enabled());
      EXPECT_EQ(lights[c.chosen], LightColorsEnum::White);
      // The waiting timer is stopped by hand so that it cannot move the state while the next case
      // is set up.
      F->tmrWaiting->SetEnabled(false);
    }
  }
}

TEST_F(InputKeysTest, AComputerAskerIgnoresDigitsAndItsHatchesTakeNoClicks) {
  AskerChooses(3);
  for (Word key : {Word('1'), Word('3'), Word(VK_NUMPAD5)}) vqtest::PressKey(F, key);
  EXPECT_EQ(F->gameState, 1);
  // Click reports false since the hatch is disabled for a computer asker.
  EXPECT_FALSE(vqtest::Click(F->imgHatch3));
  EXPECT_EQ(F->gameState, 1);
  // The host's select-player button passes the hatch straight on: no asker test.
  F->HatchClick(F->imgHatch3);
  EXPECT_EQ(F->gameState, 2);
  EXPECT_EQ(chooseplayer, 3);
}

TEST_F(InputKeysTest, AHumanAskerClicksAHatch) {
  AskerChooses(0);
  EXPECT_FALSE(vqtest::Click(F->imgHatch2));  // his own
  EXPECT_FALSE(vqtest::Click(F->imgHatch4));  // fallen
  // Hatch 0 is refused here just as the asker's own hatch and the fallen one are.
  EXPECT_FALSE(vqtest::Click(F->imgHatch0));
  EXPECT_EQ(F->gameState, 1);
  EXPECT_TRUE(vqtest::Click(F->imgHatch5));
  EXPECT_EQ(F->gameState, 2);
  EXPECT_EQ(chooseplayer, 5);
}

TEST_F(InputKeysTest, AnswerKeysReachOnlyTheRoundsAnswers) {
  struct Case {
    int round;
    Word key;
    int slot;  // -1: nothing happens
  } cases[] = {{1, '3', -1}, {1, '4', -1}, {1, '5', -1}, {1, VK_NUMPAD3, -1}, {1, '6', -1},
               {1, '0', -1}, {1, '2', 1},  {1, VK_NUMPAD1, 0}, {4, '5', 4},    {4, VK_NUMPAD5, 4},
               {3, '5', -1}, {3, '4', 3}};
  for (const Case& c : cases) {
    AnswerWindow(c.round, 0);
    vqtest::PressKey(F, c.key);
    if (c.slot < 0) {
      EXPECT_EQ(F->gameState, 3) << c.round << " " << c.key;
      EXPECT_TRUE(F->isPlayerInGame[0]);
      EXPECT_EQ(F->chosenAnswer, 255);
      EXPECT_TRUE(F->tmrTime->Enabled());
    } else {
      EXPECT_EQ(F->gameState, 4) << c.round << " " << c.key;
      EXPECT_EQ(F->chosenAnswer, c.slot);
      EXPECT_FALSE(F->isPlayerInGame[0]);
      EXPECT_FALSE(F->tmrTime->Enabled());
      EXPECT_TRUE(F->tmrWaiting->Enabled());
      // A taken answer closes the answer clock and starts the waiting timer from tick 0.
      EXPECT_EQ(F->tick, 0);
      F->tmrWaiting->SetEnabled(false);
    }
  }
}

TEST_F(InputKeysTest, ClicksOnAnAnswerOrANameActLikeTheirKeys) {
  AnswerWindow(2, 0);
  for (int s = 0; s < 3; ++s) F->answerLabels[s]->SetVisible(true);
  EXPECT_TRUE(vqtest::Click(F->answerLabels[1].get()));
  EXPECT_EQ(F->gameState, 4);
  EXPECT_EQ(F->chosenAnswer, 1);
  EXPECT_EQ(F->money[0], 2000);
  F->tmrWaiting->SetEnabled(false);

  AnswerWindow(2, 4);  // a computer answers for himself
  EXPECT_TRUE(vqtest::Click(F->answerLabels[0].get()));
  // The click itself is taken, but a computer answerer's answer stays unset.
  EXPECT_EQ(F->chosenAnswer, 255);

  AskerChooses(0);
  for (int i = 0; i < 5; ++i) F->nameLabels[i]->SetVisible(true);
  // Name labels count from zero, so label 1 is hatch 2, the asker's own, label 3 is the fallen
  // hatch 4 and label 4 chooses hatch 5.
  EXPECT_TRUE(vqtest::Click(F->nameLabels[1].get()));  // his own name
  EXPECT_TRUE(vqtest::Click(F->nameLabels[3].get()));  // fallen
  EXPECT_EQ(F->gameState, 1);
  EXPECT_TRUE(vqtest::Click(F->nameLabels[4].get()));
  EXPECT_EQ(F->gameState, 2);
  EXPECT_EQ(chooseplayer, 5);
}

TEST_F(InputKeysTest, AnswerKeysDoNothingOnceTheWindowHasClosedOrForAComputer) {
  AnswerWindow(2, 0);
  F->isPlayerInGame[0] = false;  // the clock ran out
  vqtest::PressKey(F, '1');
  EXPECT_EQ(F->chosenAnswer, 255);
  EXPECT_EQ(F->gameState, 3);
  AnswerWindow(2, 4);
  vqtest::PressKey(F, '1');
  EXPECT_EQ(F->chosenAnswer, 255);
  EXPECT_EQ(F->gameState, 3);
}

TEST_F(InputKeysTest, FinalPlaceKeysTakeAnyOfTheSixHatches) {
  struct Case {
    Word key;
    int hatch;  // -1: nothing happens
  } cases[] = {{'6', 0}, {VK_NUMPAD6, 0}, {'1', 1}, {VK_NUMPAD5, 5}, {'7', -1}, {'0', -1}};
  for (const Case& c : cases) {
    FinalPlace(0);
    vqtest::PressKey(F, c.key);
    if (c.hatch < 0) {
      EXPECT_EQ(currentHatch, 3) << c.key;
      EXPECT_TRUE(awaitingChoice);
      EXPECT_FALSE(F->tmrWaitingFinal->Enabled());
    } else {
      EXPECT_EQ(currentHatch, c.hatch) << c.key;
      EXPECT_FALSE(awaitingChoice);
      EXPECT_TRUE(F->tmrWaitingFinal->Enabled());
      // The finalist's marker stands on his place; his place alone is lit.
      TImage* hatch = hatchImages[c.hatch];
      // The finalist's marker on playerImages[4] sits 65 pixels right and down from the chosen
      // hatch's corner.
      EXPECT_EQ(playerImages[4]->Left(), hatch->Left() + 65);
      EXPECT_EQ(playerImages[4]->Top(), hatch->Top() + 65);
      for (int h = 0; h < 6; ++h)
        EXPECT_EQ(lights[h], h == c.hatch ? LightColorsEnum::White : LightColorsEnum::Base);
      F->tmrWaitingFinal->SetEnabled(false);
    }
  }
}

TEST_F(InputKeysTest, FinalPlaceKeysNeedAHumanFinalistAndAnEnabledHatch) {
  FinalPlace(2);
  // A computer finalist of type 2 ignores the place keys.
  vqtest::PressKey(F, '6');
  EXPECT_EQ(currentHatch, 3);
  FinalPlace(0);
  hatchImages[2]->SetEnabled(false);
  // A disabled hatch refuses its key, while a click on another, enabled hatch still moves the
  // place.
  vqtest::PressKey(F, '2');
  EXPECT_EQ(currentHatch, 3);
  EXPECT_TRUE(vqtest::Click(F->imgHatch0));
  EXPECT_EQ(currentHatch, 0);
}

TEST_F(InputKeysTest, F10LeavesTheShowAsItIs) {
  // The console is the host's; the game's own state does not move.
  for (int monitors : {1, 0}) {
    // Both with one monitor and with none, F10 must leave the state, the lever and the window as
    // they were.
    Screen->SetMonitorCount(monitors);
    vqtest::PressKey(F, VK_F10);
    EXPECT_EQ(F->gameState, 0);
    EXPECT_EQ(mechanismPhase, 0);
    EXPECT_TRUE(F->Visible());
  }
  EXPECT_TRUE(HandledExceptions().empty());
}

// A press posted to the game window (the chat's lever) that arrives after the game has been left
// finds the lever of the next game's start enabled, but the closed window takes no key.
TEST_F(InputKeysTest, AKeyArrivingAfterTheGameIsLeftDoesNothing) {
  // The Space is posted before leaving, so its delivery can only come after the game window has
  // closed.
  PostKeyDown(F, VK_SPACE);
  LeaveGame();
  Advance(1000);
  EXPECT_EQ(mechanismPhase, 0);
  EXPECT_EQ(vqtest::RunningGameTimers(), std::vector<std::string>{});
  // A fresh game must not have taken the stale press either: its lever stays in phase 0 with the
  // rotator off.
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(mechanismPhase, 0);
  EXPECT_FALSE(F->tmrRotator->Enabled());
}

}  // namespace
