// The host console window and the operations the show drives it with.
#include "support/GameFixture.h"

#include "game/game_driver.h"
#include "host/Uhostmode.h"
#include "host_console_view.h"

#include <QFontMetrics>
#include <QRect>
#include <array>
#include <vector>

namespace {

using namespace hosttest;

// Fixture over the game test with helpers that read the console's five answer lines by 0-based
// index. Each line is a mark label and a text label. The predicates require both labels to agree,
// so a half-updated line fails LineEnabled and LineDisabled alike.
class ConsoleTest : public vqtest::GameTest {
protected:
  // Builds a TStringList from UTF-8 literals. The Cyrillic answers in these tests are written as
  // UTF-8 source bytes, and fromUtf8 decodes them into the QStrings the console shows.
  static TStringList List(std::initializer_list<const char*> items) {
    TStringList l;
    for (const char* s : items) l.Add(QString::fromUtf8(s));
    return l;
  }
  // Line i (0-based): its text, enabled (both labels), bold (both labels), plain (both labels).
  static QString LineText(int i) { return AnswerTexts()[size_t(i)]->Caption(); }
  static bool LineEnabled(int i) { return Marks()[size_t(i)]->Enabled() && AnswerTexts()[size_t(i)]->Enabled(); }
  static bool LineDisabled(int i) { return !Marks()[size_t(i)]->Enabled() && !AnswerTexts()[size_t(i)]->Enabled(); }
  // A style of 0 means no flag is set, so an italic or underlined label fails here too, not only a
  // bold one.
  static bool LinePlain(int i) {
    return Marks()[size_t(i)]->Font().Style() == 0 && AnswerTexts()[size_t(i)]->Font().Style() == 0;
  }
  // Requires exactly fsBold, so a bold line that also carries another style flag does not count as
  // bold.
  static bool LineBold(int i) {
    return Marks()[size_t(i)]->Font().Style() == fsBold && AnswerTexts()[size_t(i)]->Font().Style() == fsBold;
  }
  // The highlighted round, every other panel in the window's own colour.
  static int Highlighted() {
    // The per-panel EXPECT records a failure and carries on, so the round number is still returned
    // and compared by the caller.
    for (TPanel* p : RoundPanels())
      EXPECT_TRUE(p->Color() == clBtnFace || p->Color() == clMenuHighlight) << p->Name().toStdString();
    return HighlightedRound();
  }
};

// Checks the console as it stands before any show operation: hidden at the origin, 762 by 600
// client area, Tahoma at 11 px, and a menu with only the help item.
TEST_F(ConsoleTest, WindowStartsAsItsDescriptionSays) {
  TfHostModeNew& c = C();
  EXPECT_EQ(c.Caption(), QStringLiteral("Варновик :: Пульт для ведущего"));
  EXPECT_FALSE(c.Visible());
  EXPECT_EQ(c.ClientWidth(), 762);
  EXPECT_EQ(c.ClientHeight(), 600);
  EXPECT_EQ(c.Left(), 0);
  EXPECT_EQ(c.Top(), 0);
  EXPECT_EQ(c.Color(), clBtnFace);
  EXPECT_EQ(c.Font().Name(), QStringLiteral("Tahoma"));
  EXPECT_EQ(c.Font().PixelSize(), 11);
  EXPECT_EQ(c.Menu(), c.MainMenu1);
  ASSERT_EQ(c.MainMenu1->Items()->Count(), 1);
  EXPECT_EQ(c.MainMenu1->Items()->Items(0), c.mmHelp);
  EXPECT_EQ(c.mmHelp->Caption(), QStringLiteral("Справка по использованию"));
  c.mmHelp->Click();  // does nothing, and nothing fails
  EXPECT_TRUE(HandledExceptions().empty());

  // A fresh console highlights round 1 and shows 8 questions remaining, greyed out in bold 27 px
  // digits.
  EXPECT_EQ(Highlighted(), 1);
  EXPECT_EQ(c.lblQuestionRemain->Caption(), QStringLiteral("8"));
  EXPECT_FALSE(c.lblQuestionRemain->Enabled());
  EXPECT_EQ(c.lblQuestionRemain->Font().PixelSize(), 27);
  EXPECT_EQ(c.lblQuestionRemain->Font().Style(), fsBold);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Marks()[size_t(i)]->Caption(), QStringLiteral("( %1 )").arg(i + 1));
    EXPECT_EQ(LineText(i), QStringLiteral("Answer %1 Text...").arg(i + 1));
    EXPECT_EQ(Marks()[size_t(i)]->Top(), 63 + 19 * i);
    EXPECT_EQ(SelectButtons()[size_t(i)]->Caption(), QStringLiteral("Выбрать [%1]").arg(i + 1));
    EXPECT_EQ(SelectButtons()[size_t(i)]->Top(), 262 + 31 * i);
  }
  // The show's buttons wait for the show; the connect and TV buttons are always there.
  for (TButton* b : {c.btnNextAction, c.btnTime, c.btnFinalAcceptAsRight, c.btnFinalAcceptAsWrong,
                     c.btnSelectPlayerOne, c.btnSelectPlayerFive})
    EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
  EXPECT_TRUE(c.btnConnect->Enabled());
  EXPECT_TRUE(c.btnToggleTVScreen->Enabled());
  EXPECT_FALSE(c.btnShowQuestionAndAnswers->Visible());
  EXPECT_EQ(c.btnTime->Font().Style(), fsBold);
  EXPECT_EQ(c.lblQuestionText->Parent(), c.gbQuestionBar);
  EXPECT_EQ(c.lblQuestionComment->Parent(), c.gbCommentBlock);
  EXPECT_EQ(c.lblQuestionComment->Caption(), QStringLiteral("{{ текст комментария }}"));
  EXPECT_EQ(c.pnlInteractiveAnswersCount->Caption(), QStringLiteral("0"));
  EXPECT_EQ(c.pnlInteractiveAnswersCount->Font().Color(), clRed);
  EXPECT_EQ(c.pnlConnectionStatus->Color(), clSilver);
  EXPECT_EQ(c.pnlConnectionStatus->Caption(), QStringLiteral("Соединение не установлено..."));
  EXPECT_EQ(c.mMessages->Lines()->Text(), QStringLiteral("mMessages\n"));
  EXPECT_TRUE(c.sbHostHints->SimplePanel());
  // The hint bar's bottom edge meets the client height, so it is docked to the window's foot.
  EXPECT_EQ(c.sbHostHints->Top() + c.sbHostHints->Height(), c.ClientHeight());
  // The connection check runs every 3000 ms, but only after something enables it; a new console
  // leaves it stopped.
  EXPECT_EQ(c.tmrCheckConnection->Interval(), 3000);
  EXPECT_FALSE(c.tmrCheckConnection->Enabled());
  ASSERT_NE(c.idIRC_Client, nullptr);
  EXPECT_FALSE(c.idIRC_Client->Connected());
  // The system colours the console names, as the desktop shows them.
  EXPECT_EQ(ToQColor(clBtnFace), QColor(240, 240, 240));
  EXPECT_EQ(ToQColor(clMenuHighlight), QColor(51, 153, 255));
}

// Each case is round, remaining count, expected highlight. Only rounds 1 to 5 light a panel; 0, 6
// and -1 give 0, meaning none lit. The remaining count is shown for every case, so {6, 2, 0} still
// shows "2" and {4, 0, 4} shows "0".
TEST_F(ConsoleTest, RoundIndicatorHighlightsOnlyARoundFromOneToFive) {
  const struct {
    int round, count, highlighted;
  } cases[] = {{5, 3, 5}, {2, 7, 2}, {1, 8, 1}, {4, 0, 4}, {0, 6, 0}, {6, 2, 0}, {-1, 1, 0}};
  for (const auto& k : cases) {
    HostModeSetRound(k.round, k.count);
    EXPECT_EQ(Highlighted(), k.highlighted) << "round " << k.round;
    EXPECT_EQ(C().lblQuestionRemain->Caption(), QString::number(k.count)) << "round " << k.round;
  }
}

// Setting a question blanks and disables all five lines and hides the comment until answers are
// revealed.
TEST_F(ConsoleTest, QuestionThenThreeAnswersThenTheMark) {
  HostModeSetQuestion(QStringLiteral("Сколько ног у паука?"));
  EXPECT_EQ(C().lblQuestionText->Caption(), QStringLiteral("Сколько ног у паука?"));
  EXPECT_FALSE(C().lblQuestionComment->Visible());
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(LineText(i).isEmpty());
    EXPECT_TRUE(LineDisabled(i));
    EXPECT_TRUE(LinePlain(i));
  }

  HostModeRevealAnswers(3, List({"шесть", "восемь", "десять"}), QStringLiteral("Паукообразные."));
  EXPECT_EQ(LineText(0), QStringLiteral("шесть"));
  EXPECT_EQ(LineText(1), QStringLiteral("восемь"));
  EXPECT_EQ(LineText(2), QStringLiteral("десять"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(LineEnabled(i) && LinePlain(i)) << "line " << i + 1;
  for (int i = 3; i < 5; ++i) {
    EXPECT_TRUE(LineText(i).isEmpty());
    EXPECT_TRUE(LineDisabled(i));
    EXPECT_EQ(Marks()[size_t(i)]->Caption(), QStringLiteral("( %1 )").arg(i + 1));
  }
  EXPECT_TRUE(C().lblQuestionComment->Visible());
  EXPECT_EQ(C().lblQuestionComment->Caption(), QStringLiteral("Паукообразные."));

  // The mark index is 0-based: 2 makes the third line, "десять", bold in both labels. The
  // unrevealed lines stay disabled.
  HostModeMarkAnswer(2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LineBold(i), i == 2) << "line " << i + 1;
  for (int i : {0, 1, 3, 4}) EXPECT_TRUE(LinePlain(i));
  EXPECT_TRUE(LineDisabled(3) && LineDisabled(4));

  HostModeMarkAnswer(7);  // outside 0..4: nothing marked
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(LinePlain(i));

  // The next question takes the mark and the texts away.
  HostModeMarkAnswer(0);
  HostModeSetQuestion(QStringLiteral("Второй вопрос"));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(LinePlain(i) && LineDisabled(i) && LineText(i).isEmpty());
}

// Revealing answers zeroes the viewer answer counter even with no chat connection, and does so
// without raising anything.
TEST_F(ConsoleTest, RevealResetsTheViewerCounterAlsoWhenNotConnected) {
  C().pnlInteractiveAnswersCount->SetCaption(QStringLiteral("17"));
  ASSERT_FALSE(C().idIRC_Client->Connected());
  HostModeRevealAnswers(2, List({"да", "нет"}), QString());
  EXPECT_EQ(C().pnlInteractiveAnswersCount->Caption(), QStringLiteral("0"));
  EXPECT_TRUE(HandledExceptions().empty());
}

// In the final, accepted spellings fill the lines as plain text. Their marks are disabled because
// no spelling is numbered as a choice, while the text stays enabled. The bold and disabled lines
// left by round 4 are cleared.
TEST_F(ConsoleTest, FinalShowsAcceptedAnswersPlainWithDisabledMarks) {
  // Round 4 left line 2 bold and line 5 disabled.
  HostModeRevealAnswers(4, List({"а", "б", "в", "г"}), QString());
  HostModeMarkAnswer(1);

  HostModeShowFinalQuestion(QStringLiteral("Столица Австралии?"), List({"Канберра", "Канбера"}),
                            QStringLiteral("Не Сидней."));
  EXPECT_EQ(C().lblQuestionText->Caption(), QStringLiteral("Столица Австралии?"));
  EXPECT_EQ(LineText(0), QStringLiteral("Канберра"));
  EXPECT_EQ(LineText(1), QStringLiteral("Канбера"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Marks()[size_t(i)]->Enabled()) << "mark " << i + 1;
    EXPECT_TRUE(AnswerTexts()[size_t(i)]->Enabled()) << "every accepted spelling reads alike";
    EXPECT_TRUE(LinePlain(i)) << "line " << i + 1;
  }
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(LineText(i).isEmpty() && LineDisabled(i) && LinePlain(i));
  EXPECT_TRUE(C().lblQuestionComment->Visible());
  EXPECT_EQ(C().lblQuestionComment->Caption(), QStringLiteral("Не Сидней."));

  // More accepted answers than lines: the first five, line 1 the first.
  HostModeShowFinalQuestion(QStringLiteral("Семь"), List({"1", "2", "3", "4", "5", "6", "7"}), QString());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LineText(i), QString::number(i + 1));
  // An empty list empties every line.
  HostModeShowFinalQuestion(QStringLiteral("Ничего"), TStringList(), QString());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(LineText(i).isEmpty() && LineDisabled(i));
}

// isPlayerInGame is indexed from 1 to 5 here, with players 1, 2 and 4 in the game. Enabling for
// asker 2 turns on buttons 1 and 4 only. Button 5 was already enabled and stays so, because
// enabling never switches a button off. That gives want = {true, false, false, true, true}.
TEST_F(ConsoleTest, SelectPlayersEnablesOthersInTheGameAndNeverDisables) {
  for (int p = 1; p <= 5; ++p) F->isPlayerInGame[size_t(p)] = p == 1 || p == 2 || p == 4;
  C().btnSelectPlayerFive->SetEnabled(true);
  HostModeEnableSelectPlayers(2);
  const std::vector<bool> want = {true, false, false, true, true};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(SelectButtons()[size_t(p)]->Enabled(), want[size_t(p)]) << "player " << p + 1;

  // Disabling turns off all five buttons.
  HostModeDisableSelectPlayers();
  for (TButton* b : SelectButtons()) EXPECT_FALSE(b->Enabled());
  // Player 0 names no asker, so every player in the game gets a button. In 0-based terms indexes 2
  // and 4 (players 3 and 5) stay off.
  HostModeEnableSelectPlayers(0);  // no asker: everyone in the game
  for (int p = 0; p < 5; ++p) EXPECT_EQ(SelectButtons()[size_t(p)]->Enabled(), p != 2 && p != 4);
}

// Show operations sent while the console is hidden are kept in its controls and appear unchanged
// once F10 first shows it.
TEST_F(ConsoleTest, OperationsBeforeTheFirstF10ShowOnIt) {
  ASSERT_TRUE(StartGame());
  HostModeSetRound(3, 5);
  HostModeSetQuestion(QStringLiteral("Вопрос третьего раунда"));
  HostModeRevealAnswers(4, List({"раз", "два", "три", "четыре"}), QStringLiteral("Заметка"));
  HostModeMarkAnswer(3);
  HostModeSetHint(QStringLiteral("Подсказка ведущему"));
  HostModeEnableNextAction();
  HostModeEnableTime();
  HostModeEnableFinalVerdict();
  EXPECT_FALSE(C().Visible());

  // Every F10 in these tests is a real key press delivered to the game form.
  vqtest::PressKey(F, VK_F10);
  ASSERT_TRUE(C().Showing());
  EXPECT_EQ(Highlighted(), 3);
  EXPECT_EQ(C().lblQuestionRemain->Caption(), QStringLiteral("5"));
  EXPECT_EQ(C().lblQuestionText->Caption(), QStringLiteral("Вопрос третьего раунда"));
  EXPECT_EQ(LineText(3), QStringLiteral("четыре"));
  EXPECT_TRUE(LineBold(3));
  EXPECT_EQ(C().lblQuestionComment->Caption(), QStringLiteral("Заметка"));
  for (TButton* b : {C().btnNextAction, C().btnTime, C().btnFinalAcceptAsRight, C().btnFinalAcceptAsWrong})
    EXPECT_TRUE(vqtest::Clickable(b)) << b->Name().toStdString();
  // The hint is the one the show set last, not one of the console's own.
  EXPECT_EQ(C().sbHostHints->SimpleText(), QStringLiteral("Подсказка ведущему"));
}

// F10 opens the console and hides the game screen's host hint. Select buttons read "Выбрать "
// followed by the player name the game shows.
TEST_F(ConsoleTest, F10AgainKeepsItOpenAndTakesTheNamesTheGameShows) {
  ASSERT_TRUE(StartGame());
  F->lblHostModeHint->SetVisible(true);
  vqtest::PressKey(F, VK_F10);
  EXPECT_TRUE(C().Visible());
  EXPECT_FALSE(F->lblHostModeHint->Visible());
  for (int n = 0; n < 5; ++n)
    EXPECT_EQ(SelectButtons()[size_t(n)]->Caption(), QStringLiteral("Выбрать Игрок %1").arg(n + 1));

  // A name changed in the settings reaches the buttons once a new game shows it.
  LeaveGame();
  // PlayerName is indexed from 0 here: entry 2 is the third player, whose button is
  // btnSelectPlayerThree.
  Settings()->PlayerName[2] = QStringLiteral("Вера");
  C().sbHostHints->SetSimpleText(QStringLiteral("что-то другое"));
  ASSERT_TRUE(StartGame());
  // A second F10 does not toggle the console shut; it stays visible.
  vqtest::PressKey(F, VK_F10);
  vqtest::PressKey(F, VK_F10);
  EXPECT_TRUE(C().Visible());
  EXPECT_EQ(C().btnSelectPlayerThree->Caption(), QStringLiteral("Выбрать Вера"));
  EXPECT_EQ(C().btnSelectPlayerOne->Caption(), QStringLiteral("Выбрать Игрок 1"));
  // Without host mode the show has nothing to ask of a host.
  EXPECT_EQ(C().sbHostHints->SimpleText(), QString());
}

// Closing only hides the console, so its contents survive a reopen. The game's hint comes back
// only when host mode is on in the settings.
TEST_F(ConsoleTest, ClosingHidesTheConsoleAndBringsBackTheGamesHint) {
  Settings()->HostMode = true;
  ASSERT_TRUE(StartGame());
  F->lblHostModeHint->SetVisible(true);
  HostModeOpen();
  ASSERT_FALSE(F->lblHostModeHint->Visible());
  HostModeSetQuestion(QStringLiteral("Остаётся после закрытия"));
  C().Close();
  EXPECT_FALSE(C().Visible());
  EXPECT_TRUE(F->lblHostModeHint->Visible());
  EXPECT_EQ(fHostModeNew, &C()) << "hidden, not destroyed";
  HostModeOpen();
  EXPECT_EQ(C().lblQuestionText->Caption(), QStringLiteral("Остаётся после закрытия"));

  // Without host mode the game screen never invites to it: not on closing, not at a new game.
  Settings()->HostMode = false;
  C().Close();
  EXPECT_FALSE(F->lblHostModeHint->Visible());
  F->lblHostModeHint->SetVisible(true);  // as a host's game left it
  LeaveGame();
  ASSERT_TRUE(StartGame());
  EXPECT_FALSE(F->lblHostModeHint->Visible());
  EXPECT_TRUE(HandledExceptions().empty());
}


// Questions from short to the 255-character maximum must wrap fully inside the question label. The
// five answer lines below must not overlap it, and everything must stay inside the question frame.
TEST_F(ConsoleTest, AQuestionOfAnyLengthShowsWholeAboveItsAnswerLines) {
  const QRect box(0, 0, C().gbQuestionBar->Width(), C().gbQuestionBar->Height());
  // The widest letters the base can hold make the longest question there is.
  QString widest;
  while (widest.size() < 255) widest += QStringLiteral("ШЩЖЮШЩЖЮШ ");
  // Repeating the 10-character block overshoots, so the text is cut back to the 255-character
  // limit.
  widest.truncate(255);
  const struct {
    QString text;
    int lines;  // as the console's font wraps it
  } questions[] = {{vqtest::QuestionOfLength(20), 1},          {vqtest::QuestionOfLength(120), 2},
                   {vqtest::QuestionOfLength(250), 3},         {vqtest::QuestionOfLength(250).toUpper(), 4},
                   {vqtest::QuestionOfLength(255).toUpper(), 4}, {widest, 5}};
  for (const auto& question : questions) {
    SCOPED_TRACE(question.text.toStdString());
    TLabel* q = C().lblQuestionText;
    HostModeSetQuestion(question.text);
    HostModeRevealAnswers(5, List({"раз", "два", "три", "четыре", "пять"}), QString());
    EXPECT_EQ(q->Caption(), question.text);
    EXPECT_EQ(q->Width(), 538);
    // The 2 px slack allows for rounding in the wrapped height. For example, with a line spacing
    // of 13, a three-line question needs at least 37 px.
    const int lineHeight = QFontMetrics(q->Font().ToQFont()).lineSpacing();
    EXPECT_GE(q->WrappedTextHeight(q->Width()), question.lines * lineHeight - 2);
    EXPECT_GE(q->Height(), q->WrappedTextHeight(q->Width())) << "every line of the question shows";
    EXPECT_GE(q->Font().PixelSize(), 10) << "still easy to read";
    // Each mark and text label must start at or below the bottom of whatever stands above it. The
    // chain then moves on from the text label's bottom to the next line.
    int lastBottom = q->Top() + q->Height();
    for (int i = 0; i < 5; ++i) {
      for (TLabel* l : {Marks()[size_t(i)], AnswerTexts()[size_t(i)]}) {
        EXPECT_GE(l->Top(), lastBottom) << "line " << i + 1 << " overlaps what stands above it";
        EXPECT_TRUE(box.contains(QRect(l->Left(), l->Top(), l->Width(), l->Height()))) << "line " << i + 1;
      }
      lastBottom = AnswerTexts()[size_t(i)]->Top() + AnswerTexts()[size_t(i)]->Height();
    }
    // The last answer line must end at least 4 px above the frame's bottom edge.
    EXPECT_LE(lastBottom, box.height() - 4) << "above the frame's lower edge";
    // Questions of up to three lines keep the designed 33 px label and the 63 + 19*i mark
    // positions. Only longer questions may push the answer lines down.
    if (question.lines <= 3) {
      // What fits the window's own label keeps the window's own places.
      EXPECT_EQ(q->Height(), 33);
      for (int i = 0; i < 5; ++i) EXPECT_EQ(Marks()[size_t(i)]->Top(), 63 + 19 * i);
    }
  }
}

// Each click on the TV button flips the TV screen's visibility, and neither click raises an
// exception.
TEST_F(ConsoleTest, TvButtonShowsTheTvScreenAndHidesItAgain) {
  HostModeOpen();
  ASSERT_FALSE(fTVScreen->Visible());
  ASSERT_TRUE(vqtest::Click(C().btnToggleTVScreen));
  EXPECT_TRUE(fTVScreen->Visible());
  ASSERT_TRUE(vqtest::Click(C().btnToggleTVScreen));
  EXPECT_FALSE(fTVScreen->Visible());
  EXPECT_TRUE(HandledExceptions().empty());
}

}  // namespace
