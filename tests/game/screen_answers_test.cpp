// The answers of a round question: the shuffle into slots, the texts on the three screens, the
// columns under the question panel and the frame around one answer.
#include "support/GameFixture.h"

#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "makebase/BaseWriter.h"

#include <cstdlib>
#include <set>

namespace {

class ScreenAnswersTest : public vqtest::GameTest {
protected:
  // A base of one question per round whose answers are the texts given (right answer first).
  void StartWith(const QStringList& r1, const QStringList& r2, const QStringList& r3, const QStringList& r4) {
    QVector<makebase::Record> records;
    const QStringList* answers[] = {&r1, &r2, &r3, &r4};
    for (int r = 1; r <= 4; ++r) {
      makebase::Record q = Question(r, -1, QStringLiteral("Вопрос раунда %1").arg(r), {}, 0, "примечание");
      for (const QString& a : *answers[r - 1]) q.answers.append(a);
      records.append(q);
    }
    WriteBase("answers.dat", records);
    UseBase("answers.dat");
    ASSERT_TRUE(StartGame());
    F->imgSplash->Hide();  // as the splash timer does after five seconds
  }

  void Show(int round) {
    currentRound = round;
    ShowQuestionFrame();
    ASSERT_TRUE(ShowRoundQuestion());
    answerPool.fill(-1);
    answerOrder.fill(-1);
    F->ShuffleAnswers();
    F->ShowAnswers();
    F->LayoutAnswers();
  }

  int LeftOf(int s) const { return F->answerLabels[s]->Left(); }
  int RightOf(int s) const { return F->answerLabels[s]->Left() + F->answerLabels[s]->Width(); }
  int PanelCentre() const { return F->imgQuestion->Left() + F->imgQuestion->Width() / 2; }
};

TEST_F(ScreenAnswersTest, ShuffleUsesEverySlotOnceAndFindsTheRightAnswer) {
  for (int r = 1; r <= 4; ++r) {
    std::set<int> firstSlots;
    for (int draw = 0; draw < 60; ++draw) {
      currentRound = r;
      F->currentQuestion.rightAnswerIndex = draw % (r + 1);
      F->ShuffleAnswers();
      std::set<int> indices(answerOrder.begin(), answerOrder.begin() + r + 1);
      EXPECT_EQ(indices.size(), size_t(r + 1));
      EXPECT_EQ(*indices.begin(), 0);
      EXPECT_EQ(*indices.rbegin(), r);
      for (int s = r + 1; s < 5; ++s) EXPECT_EQ(answerOrder[s], -1);
      EXPECT_EQ(answerOrder[F->rightAnswerSlot], F->currentQuestion.rightAnswerIndex);
      firstSlots.insert(answerOrder[0]);
    }
    EXPECT_EQ(firstSlots.size(), size_t(r + 1)) << "round " << r;  // every order is drawn
  }
}

TEST_F(ScreenAnswersTest, EachSlotShowsTheSameTextOnTheGameAndTvScreens) {
  StartWith({"Да", "Нет"}, {"Один", "Два", "Три"}, {"Север", "Юг", "Запад", "Восток"},
            {"Марс", "Венера", "Юпитер", "Сатурн", "Меркурий"});
  for (int r = 1; r <= 4; ++r) {
    Show(r);
    EXPECT_EQ(F->shownRound, r);
    for (int s = 0; s < 5; ++s) {
      const bool shown = s <= r;
      EXPECT_EQ(numberImages[s]->Visible(), shown) << "round " << r << " slot " << s;
      if (!shown) continue;
      const QString text = F->currentQuestion.answers[answerOrder[s]];
      EXPECT_EQ(F->answerLabels[s]->Caption(), text);
      EXPECT_TRUE(F->answerLabels[s]->Visible());
      EXPECT_TRUE(F->answerLabels[s]->Transparent());
      EXPECT_EQ(fTVScreen->answerLabels[s]->Caption(), text);
      EXPECT_TRUE(fTVScreen->answerLabels[s]->Visible());
    }
    EXPECT_EQ(F->answerLabels[F->rightAnswerSlot]->Caption(), F->currentQuestion.answers[0]);
    // The question ends as the round's end of a question does.
    for (TImage* n : numberImages) n->Hide();
    for (auto& l : F->answerLabels) l->Hide();
  }
}

TEST_F(ScreenAnswersTest, RowsAreCentredOnThePanelWithBadgesBeside) {
  StartWith({"Да", "Нет, никогда"}, {"Один", "Два", "Три"}, {"Юг", "Север", "Запад", "Северо-восток"},
            {"Марс", "Венера", "Юпитер", "Сатурн", "Меркурий"});
  const int top = F->imgQuestion->Top();

  Show(1);
  EXPECT_EQ(F->answerLabels[0]->Top(), top + 160);
  EXPECT_EQ(F->answerLabels[1]->Top(), top + 160);
  EXPECT_EQ(LeftOf(1), RightOf(0) + 100);
  EXPECT_LE(std::abs((LeftOf(0) + RightOf(1)) / 2 - PanelCentre()), 1);

  Show(2);
  EXPECT_EQ(F->answerLabels[0]->Top(), top + 150);
  EXPECT_EQ(F->answerLabels[1]->Top(), top + 150);
  EXPECT_EQ(F->answerLabels[2]->Top(), top + 175);
  EXPECT_EQ(LeftOf(0), LeftOf(2));
  const int leftColumn = std::max(F->answerLabels[0]->Width(), F->answerLabels[2]->Width());
  EXPECT_EQ(LeftOf(1), LeftOf(0) + leftColumn + 100);
  EXPECT_LE(std::abs((LeftOf(0) + RightOf(1)) / 2 - PanelCentre()), 1);

  Show(3);
  EXPECT_EQ(F->answerLabels[3]->Top(), top + 175);
  EXPECT_EQ(LeftOf(0), LeftOf(2));
  EXPECT_EQ(LeftOf(3), LeftOf(1));  // only slot 1's width enters the centring

  Show(4);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(F->answerLabels[s]->Top(), top + (s < 3 ? 150 : 175));
  EXPECT_EQ(LeftOf(1), RightOf(0) + 100);
  EXPECT_EQ(LeftOf(2), RightOf(1) + 100);
  EXPECT_EQ(LeftOf(4), RightOf(3) + 100);
  EXPECT_LE(std::abs((LeftOf(0) + RightOf(2)) / 2 - PanelCentre()), 1);
  EXPECT_LE(std::abs((LeftOf(3) + RightOf(4)) / 2 - PanelCentre()), 1);

  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(numberImages[s]->Left(), LeftOf(s) - 30);
    EXPECT_EQ(numberImages[s]->Top(), F->answerLabels[s]->Top() - 2);
  }
  vqtest::SaveScreenshot(F, QStringLiteral("game-round4-answers"));
}

TEST_F(ScreenAnswersTest, MarkerFramesBadgeAndAnswer) {
  StartWith({"Да", "Нет"}, {"Один", "Два", "Три"}, {"Север", "Юг", "Запад", "Восток"},
            {"Марс", "Венера", "Юпитер", "Сатурн", "Меркурий"});
  Show(4);
  for (int slot = 0; slot < 5; ++slot) {
    for (TImage* piece : {F->imgChAnsLeft, F->imgChoosenAnswer, F->imgChAnsRight}) piece->Show();
    F->imgChoosenAnswer->SetAutoSize(false);
    F->imgChoosenAnswer->SetStretch(true);
    F->imgChoosenAnswer->SetHeight(F->imgNumber1->Height() + 20);
    F->imgChoosenAnswer->SetWidth(F->answerLabels[slot]->Width() + 15);
    F->PlaceAnswerMarker(slot);
    TImage* badge = numberImages[slot];
    EXPECT_EQ(F->imgChAnsLeft->Left(), badge->Left() - 10);
    EXPECT_EQ(F->imgChAnsLeft->Top(), badge->Top() - 10);
    EXPECT_EQ(F->imgChAnsRight->Left() + F->imgChAnsRight->Width(), RightOf(slot) + 11);
    EXPECT_EQ(F->imgChoosenAnswer->Top() + F->imgChoosenAnswer->Height(), badge->Top() + badge->Height() + 10);
  }
  vqtest::SaveScreenshot(F, QStringLiteral("game-round4-marker"));
}

TEST_F(ScreenAnswersTest, ProvisionalTvPositionsAreTakenOncePerRound) {
  StartWith({"Да", "Нет"}, {"Один", "Два", "Три"}, {"Север", "Юг", "Запад", "Восток"},
            {"Марс", "Венера", "Юпитер", "Сатурн", "Меркурий"});
  TImage* bar = fTVScreen->imgQuestionBar;
  const int barLeft = bar->Left();
  Show(2);
  EXPECT_EQ(fTVScreen->answerLabels[0]->Left(), barLeft + 300);
  EXPECT_EQ(fTVScreen->answerLabels[1]->Left(), barLeft + 600);
  bar->SetLeft(barLeft + 40);
  Show(2);
  EXPECT_EQ(fTVScreen->answerLabels[1]->Left(), barLeft + 600);  // kept from the first showing
}

}  // namespace
