// A whole game of five people at one keyboard and mouse: every step of the show is a key press
// or a click, from the opening spin to the total.
#include "game_driver.h"

#include <map>

namespace {

enum class Input { DigitKey, KeypadKey, HatchClick, Space, LeverClick, TypedAnswer, ContinueClick, TakeClick };

class PeopleGameTest : public vqtest::FinalBoardTest {
protected:

  // What a person at the board has to do now, if anything.
  enum class Need { Nothing, StartLever, StopLever, ChooseAnswerer, Answer, ChoosePlace, TypeFinalAnswer, Choose };

  Need WhatIsNeeded() {
    if (F->imgLiver->Enabled() && mechanismPhase != 1) return Need::StartLever;
    if (F->imgLiver->Enabled() && mechanismPhase == 1 && Time().NowMs() - leverStarted_ >= 1500) return Need::StopLever;
    if (F->gameState == 1 && awaitingChoice && F->finalStage == 0) return Need::ChooseAnswerer;
    if (F->gameState == 3 && F->isPlayerInGame[0]) return Need::Answer;
    if (F->finalStage > 0 && F->gameState == 20 && awaitingChoice) return Need::ChoosePlace;
    if (F->gameState == 22 && F->edFinalAnswer->Visible()) return Need::TypeFinalAnswer;
    if (vqtest::Clickable(F->imgContGame)) return Need::Choose;
    return Need::Nothing;
  }

  // One hatch's key, by the row or by the keypad, or a click on its picture.
  void PickHatch(int hatch, int turn) {
    switch (turn % 3) {
      case 0:
        vqtest::PressKey(F, DigitKey(hatch));
        ++used[Input::DigitKey];
        break;
      case 1:
        vqtest::PressKey(F, KeypadKey(hatch));
        ++used[Input::KeypadKey];
        break;
      default:
        ASSERT_TRUE(vqtest::Click(hatchImages[hatch]));
        ++used[Input::HatchClick];
        break;
    }
  }

  void Act(Need need) {
    switch (need) {
      case Need::StartLever:
      case Need::StopLever:
        if (need == Need::StartLever) leverStarted_ = Time().NowMs();
        if (++pulls_ % 2 == 0) {
          ASSERT_TRUE(vqtest::Click(F->imgLiver));
          ++used[Input::LeverClick];
        } else {
          vqtest::PressKey(F, VK_SPACE);
          ++used[Input::Space];
        }
        break;
      case Need::ChooseAnswerer: {
        int target = 0;
        for (int h = 1; h <= 5; ++h)
          if (h != currentHatch && F->isPlayerInGame[h]) target = h;
        ASSERT_NE(target, 0);
        PickHatch(target, choices_++);
        ASSERT_EQ(chooseplayer, target);
        break;
      }
      case Need::Answer: {
        // Every third answer is wrong, so that players fall and the rounds end sooner.
        int slot = F->rightAnswerSlot;
        if (++answers_ % 3 == 0) slot = (slot + 1) % (currentRound + 1);
        const Word key = answers_ % 2 ? DigitKey(slot + 1) : KeypadKey(slot + 1);
        vqtest::PressKey(F, key);
        ++used[answers_ % 2 ? Input::DigitKey : Input::KeypadKey];
        ASSERT_EQ(F->gameState, 4);
        ASSERT_EQ(F->chosenAnswer, slot);
        break;
      }
      case Need::ChoosePlace:
        PickHatch(HatchDrawn(false), places_++);
        ASSERT_FALSE(awaitingChoice);
        break;
      case Need::TypeFinalAnswer:
        TypeAnswer(RightAnswer());
        ++used[Input::TypedAnswer];
        ASSERT_EQ(F->gameState, 23);
        break;
      case Need::Choose:
        // Going on after the first stage, taking the money after the second.
        if (F->finalStage == 1) {
          ASSERT_TRUE(vqtest::Click(F->imgContGame));
          ++used[Input::ContinueClick];
        } else {
          ASSERT_TRUE(vqtest::Click(F->imgTakeAMoney));
          ++used[Input::TakeClick];
        }
        break;
      case Need::Nothing:
        break;
    }
  }

  std::map<Input, int> used;

private:
  std::int64_t leverStarted_ = 0;
  int pulls_ = 0, choices_ = 0, answers_ = 0, places_ = 0;
};

TEST_F(PeopleGameTest, FivePeoplePlayFromTheOpeningSpinToTheTotalWithKeysAndClicks) {
  ASSERT_TRUE(StartGame());
  vqtest::FinalRecord record;
  record.Attach();
  for (int step = 0; step < 2000 && !vqtest::FinalEnded(); ++step) {
    ASSERT_TRUE(RunUntil([&] { return vqtest::FinalEnded() || WhatIsNeeded() != Need::Nothing; }, 600000))
        << "the show stopped in state " << F->gameState;
    ASSERT_TRUE(HandledExceptions().empty()) << HandledExceptions().front().toStdString();
    Act(WhatIsNeeded());
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(vqtest::FinalEnded());
  int inGame = 0;
  for (int p = 1; p <= 5; ++p) inGame += F->isPlayerInGame[p] ? 1 : 0;
  EXPECT_EQ(inGame, 1);  // four rounds, four players out
  EXPECT_EQ(record.ending, vqtest::FinalEnding::TookTheMoney);
  EXPECT_EQ(record.wentOn, 1);
  EXPECT_EQ(F->finalStage, 2);
  EXPECT_EQ(F->money[finalist + 1], record.moneyBefore + 100000);
  EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(F->money[finalist + 1]));
  EXPECT_FALSE(vqtest::AnyShowTimerRunning());
  for (Input kind : {Input::DigitKey, Input::KeypadKey, Input::HatchClick, Input::Space, Input::LeverClick,
                     Input::TypedAnswer, Input::ContinueClick, Input::TakeClick})
    EXPECT_GT(used[kind], 0) << int(kind);
  EXPECT_TRUE(HandledExceptions().empty());
}

}  // namespace
