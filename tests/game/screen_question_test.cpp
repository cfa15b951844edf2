// The question on the game screen, the switches of a choice, the announcement and the check of a
// typed final answer.
#include "support/GameFixture.h"

#include "core/Audio.h"
#include "game/game_driver.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "makebase/BaseWriter.h"
#include "platform/SoundOut.h"

#include <QFontMetrics>
#include <QRect>

namespace {

// The long question is expected to wrap at the label's 572 px limit; the short one fits on one
// line.
const QString kLong = QStringLiteral(
    "Какой русский писатель, автор романов «Война и мир» и «Анна Каренина», в преклонном возрасте "
    "ушёл из дома и умер на маленькой железнодорожной станции?");
const QString kShort = QStringLiteral("Сколько дней в неделе?");

class ScreenQuestionTest : public vqtest::GameTest {
protected:
  bool Playing(vqSoundEvent e) {
    // Music events and effects live in separate groups, so the event is looked up in the group its
    // kind belongs to.
    const SoundGroup& group = IsMusicEvent(e) ? musicSounds : effectSounds;
    return SoundChannelIsPlaying(group.at(e)->handle);
  }
  // The game is being left: the show's timers are stopped at once, and once the running handler
  // is done the player reads why and the menu is back.
  void ExpectLeftWithMessage(const QString& message) {
    // The timers are checked before Deliver: they must already be stopped while the message and
    // the return to the menu wait for posted work.
    EXPECT_FALSE(F->tmrWaiting->Enabled());
    EXPECT_FALSE(F->tmrWaitingFinal->Enabled());
    Deliver();
    ASSERT_EQ(Dialogs().RecordsOf("ShowMessage").size(), 1u);
    EXPECT_EQ(Dialogs().RecordsOf("ShowMessage")[0].text, message);
    EXPECT_FALSE(F->Visible());
    EXPECT_TRUE(Menu()->Visible());
    EXPECT_EQ(F->gameState, 0);
    EXPECT_EQ(currentRound, -1);
  }
};

TEST_F(ScreenQuestionTest, LongQuestionWrapsAtTheLabelsWidthAndBothAreCentred) {
  // Which of the two questions is drawn first is not fixed, so the loop draws twice and checks
  // each by its text.
  WriteBase("two.dat", {Question(1, -1, kLong, {"Лев Толстой", "Фёдор Достоевский"}, 0, "Астапово"),
                        Question(1, -1, kShort, {"Семь", "Пять"}, 0)});
  UseBase("two.dat");
  ASSERT_TRUE(StartGame());
  currentRound = 1;
  TLabel* label = F->LabelQuestion;
  TImage* panel = F->imgQuestion;
  // A single line's height comes from the label's own font, to tell a wrapped label from an
  // unwrapped one.
  const int oneLine = QFontMetrics(label->Font().ToQFont()).height();
  for (int draw = 0; draw < 2; ++draw) {
    ASSERT_TRUE(ShowRoundQuestion());
    EXPECT_TRUE(label->Visible());
    EXPECT_TRUE(F->tmrWaiting->Enabled());
    EXPECT_TRUE(Playing(vqSoundEvent::vq_question));
    EXPECT_EQ(label->Caption(), F->currentQuestion.text);
    EXPECT_EQ(label->Left(), panel->Left() + (panel->Width() - label->Width()) / 2);
    if (F->currentQuestion.text == kLong) {
      EXPECT_EQ(F->currentQuestion.comment, QStringLiteral("Астапово"));
      EXPECT_EQ(label->Width(), 572);
      EXPECT_TRUE(label->WordWrap());
      EXPECT_GT(label->Height(), oneLine);
    } else {
      EXPECT_LT(label->Width(), 572);
      EXPECT_FALSE(label->WordWrap());
      EXPECT_EQ(label->Height(), oneLine);
    }
  }
  F->imgSplash->Hide();
  ShowQuestionFrame();
  // If the last draw was not the long question, the game is restarted and one question drawn
  // again, and that draw must be the long one for the screenshot.
  if (F->currentQuestion.text != kLong) {
    LeaveGame();
    ASSERT_TRUE(StartGame());
    F->imgSplash->Hide();
    ShowQuestionFrame();
    ASSERT_TRUE(ShowRoundQuestion());
  }
  ASSERT_EQ(F->currentQuestion.text, kLong);
  vqtest::SaveScreenshot(F, QStringLiteral("game-question-wrap"));
}

TEST_F(ScreenQuestionTest, FinalQuestionShowsItsPanelWithoutSoundOrTimer) {
  WriteBase("final.dat", {Question(5, 2, kShort, {"Семь", "7"}, 0, "Неделя")});
  UseBase("final.dat");
  ASSERT_TRUE(StartGame());
  currentRound = 5;
  F->finalStage = 2;
  ASSERT_TRUE(ShowFinalQuestion());
  EXPECT_EQ(F->currentQuestion.answers, (QStringList{"Семь", "7"}));
  for (TControl* c : std::initializer_list<TControl*>{F->LabelQuestion, F->LabelMoney, F->imgTotalPrize,
                                                      F->imgPulseBar, F->imgTicker})
    EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
  // In the final no question timer runs and no question sound plays.
  EXPECT_FALSE(F->tmrWaiting->Enabled());
  EXPECT_FALSE(Playing(vqSoundEvent::vq_question));
}

TEST_F(ScreenQuestionTest, NoQuestionForTheRoundLeavesTheGameWithTheReason) {
  WriteBase("round1.dat", {Question(1, -1, kShort, {"Семь", "Пять"}, 0)});
  UseBase("round1.dat");
  ASSERT_TRUE(StartGame());
  currentRound = 2;
  // The base holds only a round-1 question, so a round-2 draw has nothing to show.
  F->gameState = 0;
  EXPECT_FALSE(ShowRoundQuestion());
  ExpectLeftWithMessage(QStringLiteral("В базе вопросов нет ни одного вопроса для раунда 2."));
}

TEST_F(ScreenQuestionTest, NoQuestionForTheFinalStageLeavesTheGame) {
  WriteBase("stage1.dat", {Question(5, 1, kShort, {"Семь"}, 0)});
  UseBase("stage1.dat");
  ASSERT_TRUE(StartGame());
  currentRound = 5;
  F->finalStage = 3;
  // The final timer is switched on first so that ExpectLeftWithMessage proves the leave stops it.
  F->tmrWaitingFinal->SetEnabled(true);
  EXPECT_FALSE(ShowFinalQuestion());
  ExpectLeftWithMessage(QStringLiteral("В базе вопросов нет ни одного вопроса для финала (этап 3)."));
}

TEST_F(ScreenQuestionTest, QuestionWithTooFewAnswersIsPassedOver) {
  WriteBase("short.dat", {Question(3, -1, QStringLiteral("Два ответа на четыре места"), {"А", "Б"}, 0),
                          Question(3, -1, kShort, {"Семь", "Пять", "Шесть", "Восемь"}, 0)});
  UseBase("short.dat");
  ASSERT_TRUE(StartGame());
  currentRound = 3;
  // Over four draws, the two-answer question is never chosen for round 3, which needs four
  // answers.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(ShowRoundQuestion());
    EXPECT_EQ(F->currentQuestion.text, kShort);
  }
  // A base whose only question of the round cannot be shown is like one without any.
  WriteBase("bad.dat", {Question(3, -1, QStringLiteral("Два ответа на четыре места"), {"А", "Б"}, 0)});
  LeaveGame();
  UseBase("bad.dat");
  ASSERT_TRUE(StartGame());
  currentRound = 3;
  EXPECT_FALSE(ShowRoundQuestion());
  // With nothing showable, the message also names the answer count that round 3 needs.
  ExpectLeftWithMessage(QStringLiteral("В базе вопросов нет ни одного вопроса для раунда 3 с 4 вариантами ответа."));
}

TEST_F(ScreenQuestionTest, WaitingHatchesAreTheOtherPlayersStillIn) {
  ASSERT_TRUE(StartGame());
  // Everything is switched off first, so only EnableWaitingHatches can switch anything on. With
  // hatch 2 current and isPlayerInGame[4] false, only hatches 1, 3 and 5 come on, each with its
  // badge numberImages[h - 1].
  EnableHatches(false);
  currentHatch = 2;
  F->isPlayerInGame[4] = false;
  EnableWaitingHatches();
  for (int h = 0; h <= 5; ++h) {
    const bool expected = h == 1 || h == 3 || h == 5;
    EXPECT_EQ(hatchImages[h]->Enabled(), expected) << h;
    if (h >= 1) {
      EXPECT_EQ(numberImages[h - 1]->Enabled(), expected) << h;
    }
  }
  EnableHatches(true);
  for (TImage* i : hatchImages) EXPECT_TRUE(i->Enabled());
  for (TImage* i : numberImages) EXPECT_TRUE(i->Enabled());
}

TEST_F(ScreenQuestionTest, AnnouncingAnAnswerPlaysItsSoundAndResumesTheRound) {
  ASSERT_TRUE(StartGame());
  F->rightAnswerSlot = 2;
  F->chosenAnswer = -1;  // the time ran out
  // chosenAnswer -1 never equals rightAnswerSlot, so a time-out plays the wrong-answer sound and
  // the waiting timer runs again.
  AnnounceAnswerResult();
  EXPECT_TRUE(Playing(vqSoundEvent::vq_false));
  EXPECT_FALSE(Playing(vqSoundEvent::vq_true));
  EXPECT_TRUE(F->tmrWaiting->Enabled());
  F->chosenAnswer = 2;
  AnnounceAnswerResult();
  EXPECT_TRUE(Playing(vqSoundEvent::vq_true));
}

TEST(CheckAnswerTest, TypedAnswersAgainstTheAcceptedOnes) {
  BaseQuestion q;
  q.answers = QStringList{"Лев Толстой", "толстой", "ёлка йога", "Tolstoy", " пробел "};
  const struct {
    const char* typed;
    bool right;
  } cases[] = {
      {"  ЛЕВ ТОЛСТОЙ\t", true},  // blanks around, capitals, Й
      {"ТОЛСТОЙ", true},          // the second accepted answer
      {"ЁЛКА ЙОГА", true},        // Ё and Й
      {"Ёлка Йога", true},
      {"елка йога", false},       // е is not ё
      {"Tolstoy", true},
      {"TOLSTOY", false},         // Latin capitals stay as they are
      {"tolstoy", false},
      {"пробел", true},           // an accepted answer stored with blanks around it matches too
      {" пробел ", true},
      {"", false},
      {"   ", false},
      {"Лев  Толстой", false},
  };
  // A typed answer matches when, trimmed and with Russian letters lowered, it equals an accepted
  // answer trimmed the same way. Ё folds to ё and never to е, Latin case is kept, inner blanks are
  // not merged, and empty or blank input never matches.
  for (const auto& c : cases)
    EXPECT_EQ(CheckAnswer(QString::fromUtf8(c.typed), q), c.right) << c.typed;
}

TEST(CheckAnswerTest, ToLowerRuLowersTheRussianAlphabetOnly) {
  // Only the 33 letters of the Russian alphabet are lowered; Latin letters, other Cyrillic
  // letters, digits and blanks stay as they are.
  EXPECT_EQ(ToLowerRu(QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")),
            QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"));
  EXPECT_EQ(ToLowerRu(QStringLiteral("ABC Їі Ў 123 абв")), QStringLiteral("ABC Їі Ў 123 абв"));
}

// However long the base's question (its field holds 255 characters), every line of it stays
// inside the panel's black window, above the answers; one that fits keeps its own place.
TEST_F(ScreenQuestionTest, QuestionOfAnyLengthStaysInsideThePanelsWindow) {
  QVector<makebase::Record> records;
  // Four round-4 questions, from comfortable to the field's 255-character limit, each with the
  // five answers round 4 needs.
  for (int length : {120, 243, 250, 255})
    records.append(Question(4, -1, vqtest::QuestionOfLength(length), {"Москва", "Владимир", "Суздаль", "Тверь", "Новгород"}, 0));
  WriteBase("long.dat", records);
  UseBase("long.dat");
  ASSERT_TRUE(StartGame());
  F->imgSplash->Hide();
  ShowQuestionFrame();
  currentRound = 4;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(ShowRoundQuestion());
    F->ShuffleAnswers();
    F->ShowAnswers();
    F->LayoutAnswers();
    // A resize places it by the same rule.
    if (i == 3) F->SetWidth(F->Width() + 40);
    const TLabel* l = F->LabelQuestion;
    const int length = int(l->Caption().size());
    SCOPED_TRACE(length);
    // The black window is 584 x 112 px, starting 136 px right of and 26 px below the panel's
    // corner.
    const QRect window(F->imgQuestion->Left() + 136, F->imgQuestion->Top() + 26, 584, 112);
    EXPECT_TRUE(window.contains(QRect(l->Left(), l->Top(), l->Width(), l->Height())));
    // The label must be at least as tall as its text wrapped at its own width, so that no line is
    // cut off.
    EXPECT_GE(l->Height(), l->WrappedTextHeight(l->Width())) << "every line shows";
    EXPECT_LT(l->Top() + l->Height(), F->answerLabels[0]->Top());
    // The font may shrink to fit the window, but not below 14 px.
    EXPECT_GE(l->Font().PixelSize(), 14) << "still easy to read";
    // Questions of up to 243 characters keep the usual top at +47; longer ones may be moved up.
    if (length <= 243) {
      EXPECT_EQ(l->Top(), F->imgQuestion->Top() + 47);
    }
    if (length == 250) vqtest::SaveScreenshot(F, QStringLiteral("game-question-250"));
  }
}
}  // namespace
