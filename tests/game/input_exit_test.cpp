// Leaving a game by the exit question or Alt+F4 at the moments where something is still to
// happen: a computer player's decision, the final's blinking place, the continue-or-take choice.
#include "game_driver.h"

namespace {

enum class Moment { ComputerDecision, FinalBlink, ContinueOrTake };
enum class Leave { ExitQuestionYes, AltF4 };

class InputExitTest : public vqtest::FinalBoardTest {
protected:
  void Reach(Moment m) {
    switch (m) {
      case Moment::ComputerDecision: {
        // A wrong answerer's lever in the rounds, pulled by the decision timer.
        Settings()->PlayerType = {{1, 2, 3, 4, 1}};
        ASSERT_TRUE(StartGame());
        for (int spins = 0; spins < 10; ++spins) {
          ASSERT_TRUE(RunUntil([] {
            return F->imgLiver->Enabled() || (F->tmrDecided->Enabled() && F->finalStage == 0 && currentRound >= 1);
          }, 3600 * 1000));
          if (!F->imgLiver->Enabled()) break;
          SpinAndStop();  // an asker spin
        }
        ASSERT_TRUE(F->tmrDecided->Enabled());
        break;
      }
      case Moment::FinalBlink: {
        ReachHostOpening(2, false);
        ASSERT_FALSE(HasFailure());
        F->NextAction();
        ASSERT_TRUE(F->tmrFinalAnimateChosenHatch->Enabled());
        Advance(600);
        break;
      }
      case Moment::ContinueOrTake: {
        Settings()->PlayerType[3] = 5;  // always right, always goes on
        EnterFinal(4, 3000);
        ASSERT_TRUE(RunUntil([] { return F->imgContGame->Visible(); }, 3600 * 1000));
        ASSERT_TRUE(F->tmrDecided->Enabled());
        break;
      }
    }
  }

  void LeaveBy(Leave how) {
    if (how == Leave::ExitQuestionYes) {
      Dialogs().Reply(mrYes);
      vqtest::PressKey(F, VK_ESCAPE);
    } else {
      vqtest::PressKey(F, VK_F4, ssAlt);
    }
  }

  // The game is gone: nothing runs, nothing changes, and the next game starts as a new one.
  void ExpectLeftForGood() {
    EXPECT_FALSE(F->Visible());
    EXPECT_TRUE(Menu()->Visible());
    EXPECT_EQ(vqtest::RunningGameTimers(), std::vector<std::string>{});
    EXPECT_EQ(F->gameState, 0);
    EXPECT_EQ(F->finalStage, 0);
    EXPECT_FALSE(F->imgContGame->Visible());
    EXPECT_FALSE(F->imgTakeAMoney->Visible());
    const auto lightsLeft = lights;
    const auto moneyLeft = F->money;
    const int hatchLeft = currentHatch;
    Advance(120000);
    EXPECT_EQ(lights, lightsLeft);
    EXPECT_EQ(F->money, moneyLeft);
    EXPECT_EQ(currentHatch, hatchLeft);
    EXPECT_EQ(F->gameState, 0);
    EXPECT_FALSE(vqtest::AnyShowTimerRunning());

    // The next game waits for its opening spin and nothing of the last one comes back.
    Settings()->HostMode = false;
    ASSERT_TRUE(StartGame());
    for (int i = 0; i < 60; ++i) {
      Advance(1000);
      ASSERT_EQ(F->gameState, 0);
      ASSERT_EQ(currentRound, -1);
      ASSERT_EQ(mechanismPhase, 0);
      ASSERT_FALSE(F->imgContGame->Visible());
      ASSERT_FALSE(F->tmrDecided->Enabled());
      ASSERT_FALSE(F->tmrWaitingFinal->Enabled());
      ASSERT_FALSE(F->tmrFinalAnimateChosenHatch->Enabled());
    }
    for (int p = 1; p <= 5; ++p) {
      EXPECT_TRUE(F->isPlayerInGame[p]);
      EXPECT_EQ(F->money[p], 0);
    }
    EXPECT_TRUE(HandledExceptions().empty());
  }
};

struct Case {
  Moment moment;
  Leave leave;
  const char* name;
};

class LeavingTest : public InputExitTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LeavingTest, StopsWhatWasPendingForGood) {
  Reach(GetParam().moment);
  LeaveBy(GetParam().leave);
  ExpectLeftForGood();
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LeavingTest,
    ::testing::Values(Case{Moment::ComputerDecision, Leave::ExitQuestionYes, "DecisionByExitQuestion"},
                      Case{Moment::ComputerDecision, Leave::AltF4, "DecisionByAltF4"},
                      Case{Moment::FinalBlink, Leave::ExitQuestionYes, "BlinkByExitQuestion"},
                      Case{Moment::FinalBlink, Leave::AltF4, "BlinkByAltF4"},
                      Case{Moment::ContinueOrTake, Leave::ExitQuestionYes, "ChoiceByExitQuestion"},
                      Case{Moment::ContinueOrTake, Leave::AltF4, "ChoiceByAltF4"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Answered no, the question changes nothing: the show went on behind it and goes on after it.
class ExitQuestionNoTest : public InputExitTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(ExitQuestionNoTest, TheShowGoesOnBehindItAndAfterIt) {
  Reach(GetParam());
  const int frameBefore = pulseFrame;
  const std::int64_t before = Time().NowMs();
  Dialogs().ReplyWith([this] {
    Advance(700);
    return mrNo;
  });
  vqtest::PressKey(F, VK_ESCAPE);
  EXPECT_EQ(Dialogs().RecordsOf("MessageDlg").size(), 1u);
  EXPECT_EQ(Time().NowMs(), before + 700);
  EXPECT_NE(pulseFrame, frameBefore);
  EXPECT_TRUE(F->Visible());
  switch (GetParam()) {
    case Moment::ComputerDecision:
      // The lever is stopped by the decision, and the outcome follows.
      ASSERT_TRUE(RunUntil([] { return !F->tmrDecided->Enabled(); }, 60000));
      EXPECT_TRUE(F->gameState == 7 || F->gameState == 9);
      break;
    case Moment::FinalBlink:
      EXPECT_TRUE(F->tmrFinalAnimateChosenHatch->Enabled());
      ASSERT_TRUE(RunUntil([] { return F->gameState == 26; }, 60000));
      break;
    case Moment::ContinueOrTake:
      ASSERT_TRUE(RunUntil([] { return F->finalStage == 2 && F->gameState == 20; }, 60000));
      EXPECT_FALSE(F->imgContGame->Visible());
      break;
  }
  EXPECT_TRUE(HandledExceptions().empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, ExitQuestionNoTest,
                         ::testing::Values(Moment::ComputerDecision, Moment::FinalBlink, Moment::ContinueOrTake));

}  // namespace
