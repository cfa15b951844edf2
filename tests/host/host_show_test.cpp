// A show run from the host console: its buttons move the show on once per press, the final's
// verdicts, and one whole host-mode game driven only as a host and the players would.
#include "game/game_driver.h"

#include "makebase/BaseWriter.h"

#include "game/GameState.h"
#include "game/Hatches.h"
#include "host/Uhostmode.h"
#include "host_console_view.h"

#include <array>
#include <map>

namespace {

using vqtest::Click;
using vqtest::Clickable;
using vqtest::PressKey;

using namespace hosttest;

const QString kChoiceHint =
    QStringLiteral("Ожидаем выбора игрока. Нажмите \"Выбрать ...\", чтобы подтвердить выбор.");
const QString kTimeHint =
    QStringLiteral("Нажмите \"ВРЕМЯ!\" после прочтения вариантов, чтобы начать отсчёт времени.");

// ---------------------------------------------------------------------------------------------
// The buttons, one press at a time.

class HostButtons : public vqtest::FinalBoardTest {
protected:
  void SetUp() override {
    FinalBoardTest::SetUp();
    if (HasFatalFailure()) return;
    Settings()->HostMode = true;
  }

  // A new game with the console open, up to the opening spin's landing, which waits for the host.
  void ReachFirstLanding() {
    Menu()->Hide();
    ASSERT_TRUE(StartGame());
    PressKey(F, VK_F10);
    PressKey(F, VK_SPACE);
    Advance(1500);
    PressKey(F, VK_SPACE);
    ASSERT_TRUE(RunUntil([] { return C().btnNextAction->Enabled(); }, 60000));
  }

  // ... and on to the first question's bonus, which waits for the next action.
  void ReachBonusWait() {
    ReachFirstLanding();
    ASSERT_TRUE(Click(C().btnNextAction));
    ASSERT_TRUE(RunUntil([] { return C().btnNextAction->Enabled(); }, 60000));
    ASSERT_EQ(F->gameState, 1);
  }

  // Stage 1 at hatch 3, the console open, up to the host's "ВРЕМЯ!".
  void ReachFinalTime() {
    EnterFinal(3, 3000);
    HostModeOpen();
    ASSERT_TRUE(ReachLever());
    SpinAndStop();
    PressKey(F, DigitKey(HatchDrawn(false)));
    ASSERT_TRUE(RunUntil([] { return C().btnTime->Enabled(); }, 60000));
  }
};

TEST_F(HostButtons, NextActionPressedTwiceAdvancesOnce) {
  ReachFirstLanding();
  ASSERT_EQ(F->gameState, 0);
  ASSERT_FALSE(F->tmrWaiting->Enabled());
  ASSERT_TRUE(Click(C().btnNextAction));
  EXPECT_FALSE(C().btnNextAction->Enabled()) << "the press disables the button first";
  EXPECT_TRUE(F->tmrWaiting->Enabled());
  const int tick = F->tick;
  EXPECT_FALSE(Click(C().btnNextAction)) << "a second press finds the button off";
  EXPECT_EQ(F->tick, tick);
  // One question, not two: the machine goes to the bonus step of the first question.
  ASSERT_TRUE(RunUntil([] { return C().btnNextAction->Enabled(); }, 60000));
  EXPECT_EQ(F->gameState, 1);
  EXPECT_EQ(questionsLeft, 8);
  EXPECT_EQ(Hint(), QStringLiteral("Нажмите \"Следующее действие\", чтобы начислить по 1 000 каждому."));
  EXPECT_TRUE(HandledExceptions().empty());
}

TEST_F(HostButtons, TimeButtonOpensTheAnswerWindowWithoutAChatLine) {
  Settings()->twitchInteractiveEnabled = true;  // on, but not connected: nothing is sent
  ReachBonusWait();
  ASSERT_TRUE(Click(C().btnNextAction));  // the bonus
  ASSERT_TRUE(RunUntil(AnySelectEnabled, 60000));
  for (TButton* b : SelectButtons()) {
    if (!b->Enabled()) continue;
    ASSERT_TRUE(Click(b));
    break;
  }
  EXPECT_FALSE(AnySelectEnabled()) << "the game disables the five after a choice";
  ASSERT_TRUE(RunUntil([] { return C().btnTime->Enabled(); }, 60000));
  EXPECT_FALSE(F->isPlayerInGame[0]);
  ASSERT_TRUE(Click(C().btnTime));
  EXPECT_FALSE(C().btnTime->Enabled());
  EXPECT_TRUE(F->isPlayerInGame[0]) << "the answer window is open";
  EXPECT_TRUE(F->tmrTime->Enabled());
  EXPECT_TRUE(HandledExceptions().empty());
}

// The host's verdict on the finalist's answer, whatever he typed; stage 1 at hatch 3.
TEST_F(HostButtons, FinalVerdictDecidesOverTheTypedAnswer) {
  const struct {
    bool rightButton;
    const char* typed;  // nullptr: the first accepted answer
    int stateAfter;
  } cases[] = {
      {true, "совсем не то", 24},   // the host's "right" wins the stage
      {false, "совсем не то", 25},  // "wrong" leaves the typed text to the check
      {false, nullptr, 24},         // ... which may still find it right
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.rightButton ? "right" : "wrong") + " over " + (k.typed ? k.typed : "the answer"));
    ReachFinalTime();
    EXPECT_EQ(HighlightedRound(), 5);
    EXPECT_EQ(C().lblQuestionRemain->Caption(), QStringLiteral("3"));
    EXPECT_EQ(C().lblAnswer1->Caption(), RightAnswer());
    ASSERT_TRUE(Click(C().btnTime));
    ASSERT_TRUE(RunUntil([] { return C().btnFinalAcceptAsRight->Enabled(); }, 5000));
    ASSERT_EQ(F->gameState, 22);
    // What the finalist said, as it stands in the game's answer field.
    const QString typed = k.typed ? QString::fromUtf8(k.typed) : RightAnswer();
    F->edFinalAnswer->SetText(typed);
    ASSERT_TRUE(Click(k.rightButton ? C().btnFinalAcceptAsRight : C().btnFinalAcceptAsWrong));
    EXPECT_FALSE(C().btnFinalAcceptAsRight->Enabled());
    EXPECT_FALSE(C().btnFinalAcceptAsWrong->Enabled());
    EXPECT_EQ(F->edFinalAnswer->Text(), k.rightButton ? RightAnswer() : typed);
    ASSERT_TRUE(RunUntil([] { return F->gameState != 23; }, 5000));
    EXPECT_EQ(F->gameState, k.stateAfter);
    LeaveGame();
  }
  EXPECT_TRUE(HandledExceptions().empty());
}

// A base may store an accepted answer with blanks around it; the host's "Верный ответ!" types it
// as line 1 shows it and must still win the stage.
TEST_F(HostButtons, RightVerdictWinsOverAnAnswerStoredWithBlanks) {
  QVector<makebase::Record> records;
  for (int stage = 1; stage <= 3; ++stage)
    records.append(Question(5, stage, QStringLiteral("Финал %1").arg(stage), {QStringLiteral(" Пушкин  ")}, 0));
  WriteBase(QStringLiteral("padded.dat"), records);
  UseBase(QStringLiteral("padded.dat"));
  ReachFinalTime();
  ASSERT_EQ(C().lblAnswer1->Caption(), QStringLiteral(" Пушкин  "));
  ASSERT_TRUE(Click(C().btnTime));
  ASSERT_TRUE(RunUntil([] { return C().btnFinalAcceptAsRight->Enabled(); }, 5000));
  ASSERT_TRUE(Click(C().btnFinalAcceptAsRight));
  ASSERT_TRUE(RunUntil([] { return F->gameState != 23; }, 5000));
  EXPECT_EQ(F->gameState, 24);
  EXPECT_TRUE(HandledExceptions().empty());
}

// The buttons of a left game: the next game's first question must not take a "Выбрать ..." left
// from the last one's choice (it skipped the bonus, and could make the asker choose himself).
TEST_F(HostButtons, LeavingEndsTheWaitsOfTheConsole) {
  auto expectNoneEnabled = [](const char* where) {
    for (TButton* b : {C().btnNextAction, C().btnTime, C().btnFinalAcceptAsRight, C().btnFinalAcceptAsWrong})
      EXPECT_FALSE(b->Enabled()) << b->Name().toStdString() << " " << where;
    EXPECT_FALSE(AnySelectEnabled()) << where;
  };
  ReachBonusWait();
  ASSERT_TRUE(Click(C().btnNextAction));  // the bonus, then the choice
  ASSERT_TRUE(RunUntil(AnySelectEnabled, 60000));
  Dialogs().Reply(mrYes);
  PressKey(F, VK_ESCAPE);  // "Вы действительно хотите закончить игру?" - yes
  ASSERT_FALSE(F->Visible());
  expectNoneEnabled("after leaving at the choice");

  ReachBonusWait();
  for (TButton* b : SelectButtons()) {
    if (Clickable(b)) Click(b);
    EXPECT_EQ(F->gameState, 1) << b->Name().toStdString() << " moved the new game on";
  }

  // The final's verdict left waiting, the window closed by its close box.
  LeaveGame();
  ReachFinalTime();
  ASSERT_TRUE(Click(C().btnTime));
  ASSERT_TRUE(RunUntil([] { return C().btnFinalAcceptAsRight->Enabled(); }, 5000));
  LeaveGame();
  expectNoneEnabled("after leaving at the verdict");
  EXPECT_TRUE(HandledExceptions().empty());
}

// "Верный ответ!" pressed after the clock has closed the answer (the buttons stay enabled then)
// must not write the accepted answer into the field the check is about to read.
TEST_F(HostButtons, RightVerdictAfterTheClockLeavesTheAnswerWrong) {
  ReachFinalTime();
  ASSERT_TRUE(Click(C().btnTime));
  ASSERT_TRUE(RunUntil([] { return F->gameState == 23; }, 30000));  // the clock ran out
  Click(C().btnFinalAcceptAsRight);
  EXPECT_TRUE(F->edFinalAnswer->Text().isEmpty());
  ASSERT_TRUE(RunUntil([] { return F->gameState != 23; }, 5000));
  EXPECT_EQ(F->gameState, 25) << "judged wrong, as the clock closed it";
  EXPECT_TRUE(HandledExceptions().empty());
}

// Host mode off, the console open: a right answer's pay enables its next-action button in every
// mode, and a press while the final's question is on its way must not open the answer box before
// the question is shown.
TEST_F(HostButtons, NextActionWhileTheFinalRunsByItselfSkipsNothing) {
  Settings()->HostMode = false;
  EnterFinal(3, 3000);
  HostModeOpen();
  HostModeEnableNextAction();  // as round 4's last right answer's pay leaves it
  ASSERT_TRUE(ReachLever());
  SpinAndStop();
  PressKey(F, DigitKey(HatchDrawn(false)));
  ASSERT_TRUE(RunUntil([] { return F->gameState == 21 && F->tick >= 1; }, 60000));
  ASSERT_TRUE(Click(C().btnNextAction));
  ASSERT_TRUE(RunUntil([] { return F->gameState == 22; }, 60000));
  EXPECT_EQ(F->currentQuestion.round, 5);
  EXPECT_TRUE(F->LabelQuestion->Visible());
  EXPECT_EQ(C().lblAnswer1->Caption(), RightAnswer());
  EXPECT_TRUE(HandledExceptions().empty());
}

// ---------------------------------------------------------------------------------------------
// One whole game run from the console.

class HostGame : public vqtest::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    Settings()->HostMode = true;
  }

  static bool HumanAnswerWindowOpen() { return F->gameState == 3 && F->isPlayerInGame[0]; }
  static bool LeverFree() { return F->imgLiver->Enabled() && !F->tmrRotator->Enabled() && mechanismPhase != 1; }
  static bool PlaceToChoose() {
    if (!(F->finalStage > 0 && F->gameState == 20 && awaitingChoice)) return false;
    for (TImage* h : hatchImages)
      if (h->Enabled()) return true;
    return false;
  }
  static bool FinalChoiceOpen() {
    return F->gameState == 24 && Clickable(F->imgContGame) && Clickable(F->imgTakeAMoney);
  }
  // Something for a person to do: a console button, the lever, an answer, a place, a choice.
  static bool SomeoneMustAct() {
    return AnySelectEnabled() || C().btnTime->Enabled() || C().btnNextAction->Enabled() ||
           C().btnFinalAcceptAsRight->Enabled() || LeverFree() || HumanAnswerWindowOpen() || PlaceToChoose() ||
           FinalChoiceOpen() || vqtest::FinalEnded();
  }

  // The console at a round question waiting for the asker's choice.
  void CheckChoice() {
    ++questionsSeen[currentRound];
    EXPECT_EQ(HighlightedRound(), currentRound);
    EXPECT_EQ(C().lblQuestionRemain->Caption(), QString::number(questionsLeft));
    EXPECT_EQ(C().lblQuestionText->Caption(), F->LabelQuestion->Caption());
    for (TLabel* l : AnswerTexts()) EXPECT_TRUE(l->Caption().isEmpty() && !l->Enabled());
    EXPECT_FALSE(C().lblQuestionComment->Visible());
    EXPECT_EQ(Hint(), kChoiceHint);
    for (int p = 1; p <= 5; ++p)
      EXPECT_EQ(SelectButtons()[size_t(p - 1)]->Enabled(), p != currentHatch && F->isPlayerInGame[size_t(p)])
          << "player " << p << " in round " << currentRound;
  }

  // The console once the answers are shown.
  void CheckAnswers() {
    EXPECT_EQ(HighlightedRound(), currentRound);
    EXPECT_EQ(Hint(), kTimeHint);
    for (int s = 0; s < 5; ++s) {
      TLabel* l = AnswerTexts()[size_t(s)];
      const bool shown = s <= currentRound;
      EXPECT_EQ(l->Caption(), shown ? F->answerLabels[size_t(s)]->Caption() : QString()) << "line " << s + 1;
      EXPECT_EQ(l->Enabled(), shown);
      EXPECT_EQ(l->Font().Style(), 0u);
    }
    EXPECT_TRUE(C().lblQuestionComment->Visible());
    EXPECT_EQ(C().lblQuestionComment->Caption(), F->currentQuestion.comment);
  }

  // After the result: the right answer marked, whoever was right.
  void CheckMark() {
    for (int s = 0; s < 5; ++s)
      EXPECT_EQ(AnswerTexts()[size_t(s)]->Font().Style(), s == F->rightAnswerSlot ? fsBold : 0u)
          << "line " << s + 1 << " in round " << currentRound;
    ++marksSeen;
  }

  void CheckFinalQuestion() {
    ++finalQuestionsSeen;
    EXPECT_EQ(HighlightedRound(), 5);
    EXPECT_EQ(C().lblQuestionRemain->Caption(), QString::number(4 - F->finalStage));
    EXPECT_EQ(C().lblQuestionText->Caption(), F->LabelQuestion->Caption());
    const QStringList& accepted = F->currentQuestion.answers;
    for (int s = 0; s < 5; ++s)
      EXPECT_EQ(AnswerTexts()[size_t(s)]->Caption(), s < accepted.size() ? accepted[s] : QString());
    EXPECT_EQ(C().lblQuestionComment->Caption(), F->currentQuestion.comment);
    EXPECT_EQ(Hint(), QStringLiteral("Для старта отсчёта 10 секунд времени нажмите кнопку \"ВРЕМЯ!\"."));
  }

  // Space in the game window starts the lights, and again stops them.
  void SpinWithSpace() {
    PressKey(F, VK_SPACE);
    Advance(1300 + 100 * (spins++ % 7));
    PressKey(F, VK_SPACE);
  }

  // One person's action; the choices are fixed, so the game is the same under the seed.
  void Act() {
    if (AnySelectEnabled()) {
      if (F->gameState == 1 && awaitingChoice) CheckChoice();
      for (int p = 5; p >= 1; --p) {
        TButton* b = SelectButtons()[size_t(p - 1)];
        if (b->Enabled()) {
          ASSERT_TRUE(Click(b));
          return;
        }
      }
    }
    if (C().btnTime->Enabled()) {
      if (F->finalStage > 0)
        CheckFinalQuestion();
      else
        CheckAnswers();
      ASSERT_TRUE(Click(C().btnTime));
      return;
    }
    if (HumanAnswerWindowOpen()) {
      // Right, right, wrong, ... so that players both fall and are saved.
      const bool right = answersGiven++ % 3 != 2;
      int slot = F->rightAnswerSlot;
      if (!right) slot = (slot + 1) % (currentRound + 1);
      ASSERT_TRUE(Click(F->answerLabels[size_t(slot)].get()));
      return;
    }
    if (C().btnFinalAcceptAsRight->Enabled()) {
      // Stage 1 right over a wrong answer, the first try at stage 2 wrong, then right.
      const bool right = F->finalStage == 1 || wrongVerdicts > 0;
      F->edFinalAnswer->SetText(QStringLiteral("не знаю"));
      if (!right) ++wrongVerdicts;
      ASSERT_TRUE(Click(right ? C().btnFinalAcceptAsRight : C().btnFinalAcceptAsWrong));
      if (right) {
        EXPECT_EQ(F->edFinalAnswer->Text(), F->currentQuestion.answers.value(0));
      }
      return;
    }
    if (C().btnNextAction->Enabled()) {
      if (F->gameState == 5) CheckMark();
      ++nextActions;
      ASSERT_TRUE(Click(C().btnNextAction));
      return;
    }
    if (LeverFree()) {
      SpinWithSpace();
      return;
    }
    if (PlaceToChoose()) {
      for (int h = 5; h >= 0; --h) {
        if (hatchImages[size_t(h)]->Enabled() && !openHatches[size_t(h)]) {
          ASSERT_TRUE(Click(hatchImages[size_t(h)]));
          return;
        }
      }
      FAIL() << "no place to take";
    }
    if (FinalChoiceOpen()) {
      // Goes on after stage 1, takes the money after stage 2.
      ASSERT_TRUE(Click(F->finalStage == 1 ? F->imgContGame : F->imgTakeAMoney));
      return;
    }
  }

  std::map<int, int> questionsSeen;
  int marksSeen = 0, finalQuestionsSeen = 0, answersGiven = 0, wrongVerdicts = 0, spins = 0, nextActions = 0;
};

TEST_F(HostGame, WholeGameRunsFromTheConsoleAndTheGameWindow) {
  ASSERT_TRUE(StartGame());
  PressKey(F, VK_F10);
  ASSERT_TRUE(C().Showing());
  for (int step = 0; step < 3000 && !vqtest::FinalEnded(); ++step) {
    ASSERT_TRUE(RunUntil(SomeoneMustAct, 3600 * 1000)) << "stuck in state " << F->gameState;
    if (vqtest::FinalEnded()) break;
    const int state = F->gameState, tick = F->tick;
    const bool timers = vqtest::AnyShowTimerRunning();
    Act();
    if (HasFatalFailure()) return;
    Advance(1);
    if (!vqtest::AnyShowTimerRunning() && !timers && F->gameState == state && F->tick == tick && !SomeoneMustAct())
      FAIL() << "the step changed nothing in state " << state;
  }
  ASSERT_TRUE(vqtest::FinalEnded());
  EXPECT_EQ(Hint(), QStringLiteral("Игра завершена. Для начала новой игры выйдите в главное меню."));
  for (int r = 1; r <= 4; ++r) EXPECT_GT(questionsSeen[r], 0) << "round " << r;
  EXPECT_GT(marksSeen, 4);
  EXPECT_GE(finalQuestionsSeen, 2);
  EXPECT_EQ(wrongVerdicts, 1);
  int inGame = 0;
  for (int p = 1; p <= 5; ++p) inGame += F->isPlayerInGame[size_t(p)] ? 1 : 0;
  EXPECT_LE(inGame, 1);
  EXPECT_TRUE(HandledExceptions().empty());
}

}  // namespace
