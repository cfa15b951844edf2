// Pictures of the host console as the host sees it during a show: a round-3 question with its four
// answers, the note and the hint, then with the right answer marked; a final question with its
// accepted answers. Saved to the build folder's screenshots/: host_console_round3.png,
// host_console_round3_marked.png and host_console_final.png.
#include "game/game_driver.h"
#include "game/rounds_show.h"

#include "host/Uhostmode.h"
#include "host_console_view.h"
#include "makebase/BaseWriter.h"

#include <QImage>

namespace {

using hosttest::C;
using vqtest::Click;
using vqtest::PressKey;

// The round panel's fill at its left edge, well inside the bevel, in the console's picture.
QColor PanelFill(const QImage& shot, TPanel* panel) {
  const int menu = C().MenuHeight();
  return shot.pixelColor(panel->Left() + 4, menu + panel->Top() + 4);
}

class ConsoleShots : public roundstest::ShowTest {
protected:
  void SetUp() override {
    ShowTest::SetUp();
    if (HasFatalFailure()) return;
    Settings()->HostMode = true;
  }
};

TEST_F(ConsoleShots, RoundThreeQuestionWithAnswersNoteAndHint) {
  StartRound(3, {4000, 9000, -1, 6000, -1}, 2, 5);
  PressKey(F, VK_F10);
  ASSERT_TRUE(RunUntil([] { return C().btnSelectPlayerOne->Enabled(); }, 60000));
  ASSERT_TRUE(Click(C().btnSelectPlayerOne));
  ASSERT_TRUE(RunUntil([] { return C().btnTime->Enabled(); }, 60000));
  ASSERT_EQ(currentRound, 3);
  for (TLabel* l : {C().lblAnswer1, C().lblAnswer2, C().lblAnswer3, C().lblAnswer4}) {
    EXPECT_FALSE(l->Caption().isEmpty());
    // Every answer fits in the question block.
    EXPECT_LE(l->Left() + l->Width(), C().gbQuestionBar->Width() - 4) << l->Caption().toStdString();
  }
  EXPECT_TRUE(C().lblAnswer5->Caption().isEmpty());
  EXPECT_FALSE(C().lblQuestionComment->Caption().isEmpty());
  const QString path = vqtest::SaveScreenshot(&C(), QStringLiteral("host_console_round3"));
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(PanelFill(shot, C().pnlRoundThree), ToQColor(clMenuHighlight));
  EXPECT_EQ(PanelFill(shot, C().pnlRoundTwo), ToQColor(clBtnFace));

  // A wrong answer; the right one is marked for the host.
  ASSERT_TRUE(Click(C().btnTime));
  ASSERT_TRUE(Click(F->answerLabels[size_t((F->rightAnswerSlot + 1) % 4)].get()));
  ASSERT_TRUE(RunUntil([] { return C().btnNextAction->Enabled(); }, 60000));
  EXPECT_EQ(hosttest::AnswerTexts()[size_t(F->rightAnswerSlot)]->Font().Style(), fsBold);
  vqtest::SaveScreenshot(&C(), QStringLiteral("host_console_round3_marked"));
}

TEST_F(ConsoleShots, RoundFourQuestionOfTwoHundredFiftyCharactersReadsWhole) {
  // In capitals it takes four lines of the console.
  makebase::Record r = Question(4, -1, vqtest::QuestionOfLength(250).toUpper(), {}, 0,
                                QStringLiteral("Ответ — Владимир: столица княжества до переноса двора."));
  for (const char* a : {"Владимир", "Москва", "Суздаль", "Тверь", "Великий Новгород"}) r.answers.append(QString::fromUtf8(a));
  WriteBase(QStringLiteral("long.dat"), {r});
  UseBase(QStringLiteral("long.dat"));
  StartRound(4, {4000, -1, -1, 9000, -1}, 1, 2);
  PressKey(F, VK_F10);
  ASSERT_TRUE(RunUntil([] { return C().btnSelectPlayerFour->Enabled(); }, 60000));
  ASSERT_TRUE(Click(C().btnSelectPlayerFour));
  ASSERT_TRUE(RunUntil([] { return C().btnTime->Enabled(); }, 60000));
  TLabel* q = C().lblQuestionText;
  ASSERT_EQ(q->Caption().size(), 250);
  EXPECT_GE(q->Height(), q->WrappedTextHeight(q->Width()));
  EXPECT_GE(C().lblAnswer1->Top(), q->Top() + q->Height());
  vqtest::SaveScreenshot(&C(), QStringLiteral("host_console_question250"));
}

class FinalShots : public vqtest::FinalBoardTest {};

TEST_F(FinalShots, FinalQuestionWithItsAcceptedAnswers) {
  Settings()->HostMode = true;
  EnterFinal(2, 21000);
  HostModeOpen();
  // Round 4 left its marked answer behind.
  HostModeMarkAnswer(1);
  ASSERT_TRUE(ReachLever());
  SpinAndStop();
  PressKey(F, DigitKey(HatchDrawn(false)));
  ASSERT_TRUE(RunUntil([] { return C().btnTime->Enabled(); }, 60000));
  const QStringList& accepted = F->currentQuestion.answers;
  ASSERT_FALSE(accepted.isEmpty());
  EXPECT_EQ(C().lblAnswer1->Caption(), accepted.first());
  EXPECT_EQ(C().lblAnswer2->Font().Style(), 0u);
  const QString path = vqtest::SaveScreenshot(&C(), QStringLiteral("host_console_final"));
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(PanelFill(shot, C().pnlFinalRound), ToQColor(clMenuHighlight));
}

}  // namespace
