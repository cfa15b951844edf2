// The answers of a round question: the shuffle into slots, the texts on the three screens, the
// columns under the question panel and the frame around one answer.
#include "support/GameFixture.h"

#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "makebase/BaseWriter.h"

#include <QFontMetrics>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// The shuffle test calls ShuffleAnswers on its own, setting the round and the right answer's index
// by hand. The other tests start a game on a base written by StartWith and put the question up
// with Show.
class ScreenAnswersTest : public vqtest::GameTest {
protected:
  // A base of one question per round whose answers are the texts given (right answer first).
  void StartWith(const QStringList& r1, const QStringList& r2, const QStringList& r3, const QStringList& r4) {
    // Each round's record starts with an empty answer list and gets the given texts appended in
    // order. The first text given therefore sits at answers index 0, which the caption test takes
    // as the right answer.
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
    // The splash is hidden by hand because no virtual time runs here for its timer.
    F->imgSplash->Hide();  // as the splash timer does after five seconds
  }

  void Show(int round) {
    currentRound = round;
    ShowQuestionFrame();
    ASSERT_TRUE(ShowRoundQuestion());
    // Both tables are reset to -1 before the shuffle. Slots the shuffle does not fill then read -1
    // rather than indices left from an earlier Show.
    answerPool.fill(-1);
    answerOrder.fill(-1);
    // The order matters: ShowAnswers fills captions from the shuffled order, and LayoutAnswers
    // places the labels by the widths those captions gave.
    F->ShuffleAnswers();
    F->ShowAnswers();
    F->LayoutAnswers();
  }

  int LeftOf(int s) const { return F->answerLabels[s]->Left(); }
  int RightOf(int s) const { return F->answerLabels[s]->Left() + F->answerLabels[s]->Width(); }
  // The integer halving drops the odd pixel, so centring checks allow a difference of 1.
  int PanelCentre() const { return F->imgQuestion->Left() + F->imgQuestion->Width() / 2; }
};

TEST_F(ScreenAnswersTest, ShuffleUsesEverySlotOnceAndFindsTheRightAnswer) {
  for (int r = 1; r <= 4; ++r) {
    std::set<int> firstSlots;
    // Round r has r + 1 answers, so rightAnswerIndex cycles over 0..r. Sixty draws give every
    // value at least a dozen times.
    for (int draw = 0; draw < 60; ++draw) {
      currentRound = r;
      F->currentQuestion.rightAnswerIndex = draw % (r + 1);
      F->ShuffleAnswers();
      // A set of r + 1 distinct values with minimum 0 and maximum r must be exactly 0..r. Each
      // answer therefore takes one slot and no slot repeats.
      std::set<int> indices(answerOrder.begin(), answerOrder.begin() + r + 1);
      EXPECT_EQ(indices.size(), size_t(r + 1));
      EXPECT_EQ(*indices.begin(), 0);
      EXPECT_EQ(*indices.rbegin(), r);
      for (int s = r + 1; s < 5; ++s) EXPECT_EQ(answerOrder[s], -1);
      EXPECT_EQ(answerOrder[F->rightAnswerSlot], F->currentQuestion.rightAnswerIndex);
      firstSlots.insert(answerOrder[0]);
    }
    // Every answer index must reach slot 0 at least once in the 60 draws for this to pass; for
    // round 4 that is five values.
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
      // Round r shows slots 0..r: round 1 shows two badges and round 4 all five.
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

TEST_F(ScreenAnswersTest, AnAnswerShownAgainTakesItsTextsWidthOnBothScreens) {
  StartWith({"Да", "Нет"}, {"Один", "Два", "Три"}, {"Север", "Юг", "Запад", "Восток"},
            {"Марс", "Венера", "Юпитер", "Сатурн", "Двадцать тысяч льё под водой"});
  fTVScreen->Show();
  auto textWidth = [](const TLabel* l) { return QFontMetrics(l->Font().ToQFont()).horizontalAdvance(l->Caption()); };
  Show(4);
  // The first pass checks the widths as Show left them. The second checks that a ShowAnswers
  // giving each label its unchanged caption still sizes it to its text on both screens.
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass gives every label the text it already shows.
    if (pass == 1) F->ShowAnswers();
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(F->answerLabels[s]->Width(), textWidth(F->answerLabels[s].get())) << "pass " << pass << " slot " << s;
      EXPECT_EQ(fTVScreen->answerLabels[s]->Width(), textWidth(fTVScreen->answerLabels[s].get()))
          << "pass " << pass << " slot " << s;
    }
  }
}

TEST_F(ScreenAnswersTest, RowsAreCentredOnThePanelWithBadgesBeside) {
  StartWith({"Да", "Нет, никогда"}, {"Один", "Два", "Три"}, {"Юг", "Север", "Запад", "Северо-восток"},
            {"Марс", "Венера", "Юпитер", "Сатурн", "Меркурий"});
  const int top = F->imgQuestion->Top();

  Show(1);
  // Round 1 has a single row at top + 160. Slot 1 sits 100 px right of slot 0, and the row's
  // middle is the panel's centre within 1 px.
  EXPECT_EQ(F->answerLabels[0]->Top(), top + 160);
  EXPECT_EQ(F->answerLabels[1]->Top(), top + 160);
  EXPECT_EQ(LeftOf(1), RightOf(0) + 100);
  EXPECT_LE(std::abs((LeftOf(0) + RightOf(1)) / 2 - PanelCentre()), 1);

  Show(2);
  EXPECT_EQ(F->answerLabels[0]->Top(), top + 150);
  EXPECT_EQ(F->answerLabels[1]->Top(), top + 150);
  // Round 2 has a second row at top + 175. Slot 2 goes under slot 0 in the left column, whose
  // width is the wider of the two, so slot 1's left follows from that width plus the 100 px gap.
  EXPECT_EQ(F->answerLabels[2]->Top(), top + 175);
  EXPECT_EQ(LeftOf(0), LeftOf(2));
  const int leftColumn = std::max(F->answerLabels[0]->Width(), F->answerLabels[2]->Width());
  EXPECT_EQ(LeftOf(1), LeftOf(0) + leftColumn + 100);
  EXPECT_LE(std::abs((LeftOf(0) + RightOf(1)) / 2 - PanelCentre()), 1);

  Show(3);
  EXPECT_EQ(F->answerLabels[3]->Top(), top + 175);
  EXPECT_EQ(LeftOf(0), LeftOf(2));
  EXPECT_EQ(LeftOf(3), LeftOf(1));  // only slot 1's width enters the centring

  // Round 4 puts slots 0 to 2 in a top row and slots 3 and 4 in a bottom row. Each row is centred
  // on its own, with 100 px between labels.
  Show(4);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(F->answerLabels[s]->Top(), top + (s < 3 ? 150 : 175));
  EXPECT_EQ(LeftOf(1), RightOf(0) + 100);
  EXPECT_EQ(LeftOf(2), RightOf(1) + 100);
  EXPECT_EQ(LeftOf(4), RightOf(3) + 100);
  EXPECT_LE(std::abs((LeftOf(0) + RightOf(2)) / 2 - PanelCentre()), 1);
  EXPECT_LE(std::abs((LeftOf(3) + RightOf(4)) / 2 - PanelCentre()), 1);

  for (int s = 0; s < 5; ++s) {
    // Every badge sits 30 px left of its label and 2 px above it.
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
    // The marker's centre piece is stretched to the badge height + 20 and the label width + 15
    // before PlaceAnswerMarker places the three pieces.
    for (TImage* piece : {F->imgChAnsLeft, F->imgChoosenAnswer, F->imgChAnsRight}) piece->Show();
    F->imgChoosenAnswer->SetAutoSize(false);
    F->imgChoosenAnswer->SetStretch(true);
    F->imgChoosenAnswer->SetHeight(F->imgNumber1->Height() + 20);
    F->imgChoosenAnswer->SetWidth(F->answerLabels[slot]->Width() + 15);
    F->PlaceAnswerMarker(slot);
    TImage* badge = numberImages[slot];
    // The left piece starts 10 px left of and above the badge. The right piece ends 11 px past the
    // label, and the centre piece ends 10 px below the badge.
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
  // For round 2 the TV labels start 300 and 600 px right of the question bar's left.
  EXPECT_EQ(fTVScreen->answerLabels[0]->Left(), barLeft + 300);
  EXPECT_EQ(fTVScreen->answerLabels[1]->Left(), barLeft + 600);
  bar->SetLeft(barLeft + 40);
  // The bar is moved 40 px before the second Show of round 2. Slot 1 keeping its old left shows
  // the positions are taken only on the round's first showing.
  Show(2);
  EXPECT_EQ(fTVScreen->answerLabels[1]->Left(), barLeft + 600);  // kept from the first showing
}

// The columns' lefts drop the fraction of the exact half-widths; widths with odd sums show it.
TEST_F(ScreenAnswersTest, ColumnLeftsDropTheFractionOfExactHalves) {
  StartWith({"Да", "Нет"}, {"Один", "Два", "Три"}, {"Север", "Юг", "Запад", "Восток"},
            {"Марс", "Венера", "Юпитер", "Сатурн", "Меркурий"});
  // Placing a label again with the text it shows keeps the width given.
  auto widths = [](std::initializer_list<int> list) {
    int s = 0;
    for (int w : list) {
      // PlaceLabel is given the label's own caption, so the width passed is kept. The ASSERT
      // checks that before LayoutAnswers uses it.
      F->PlaceLabel(F->answerLabels[s], F->answerLabels[s]->Top(), F->answerLabels[s]->Left(), w,
                    F->answerLabels[s]->Caption(), 20, true);
      ASSERT_EQ(F->answerLabels[s]->Width(), w);
      ++s;
    }
    F->LayoutAnswers();
  };
  const int q = F->imgQuestion->Left();  // the panel is 856 wide: its half is 428
  Show(1);
  // 428 - 50 - 75.5 = 302.5, and the left keeps 302. Slot 1 then follows at 302 + 101 + the 100 px
  // gap.
  widths({101, 50});                     // 428 - 50 - 75.5
  EXPECT_EQ(LeftOf(0), q + 302);
  EXPECT_EQ(LeftOf(1), q + 302 + 101 + 100);
  Show(2);
  // 121 + 60 = 181, half 90.5: 428 - 50 - 90.5 = 287.5, placed at 287.
  widths({80, 60, 121});                 // the wider left column 121: 428 - 50 - 90.5
  EXPECT_EQ(LeftOf(0), q + 287);
  EXPECT_EQ(LeftOf(2), q + 287);
  EXPECT_EQ(LeftOf(1), q + 287 + 121 + 100);
  Show(4);
  // The top row's three widths sum to 211 with two gaps: 428 - 100 - 105.5 = 222.5, giving 222.
  // The bottom row sums to 95: 428 - 50 - 47.5 = 330.5, giving 330.
  widths({61, 70, 80, 45, 50});          // 428 - 100 - 105.5 and 428 - 50 - 47.5
  EXPECT_EQ(LeftOf(0), q + 222);
  EXPECT_EQ(LeftOf(1), q + 222 + 61 + 100);
  EXPECT_EQ(LeftOf(2), q + 222 + 61 + 100 + 70 + 100);
  EXPECT_EQ(LeftOf(3), q + 330);
  EXPECT_EQ(LeftOf(4), q + 330 + 45 + 100);
}

// Outside rounds 1 to 4 a resize moves no answer's left: during the opening spin only the first
// badge follows its (unmoved) label, before it nothing at all.
TEST_F(ScreenAnswersTest, ResizeDuringTheOpeningSpinMovesOnlyTheFirstBadge) {
  StartWith({"Да", "Нет"}, {"Один", "Два", "Три"}, {"Север", "Юг", "Запад", "Восток"},
            {"Марс", "Венера", "Юпитер", "Сатурн", "Меркурий"});
  Show(4);
  for (int s = 0; s < 5; ++s) {
    // Badges are moved to distinct spots and labels shifted by 7 px, so any repositioning by a
    // resize shows as a change.
    numberImages[s]->SetBounds(10 * s, 20 * s, numberImages[s]->Width(), numberImages[s]->Height());
    F->answerLabels[s]->SetLeft(F->answerLabels[s]->Left() + 7);
  }
  struct Spot { int left, top; };
  auto spots = [](const boost::array<TImage*, 5>& images) {
    std::vector<Spot> v;
    for (TImage* i : images) v.push_back({i->Left(), i->Top()});
    return v;
  };
  std::vector<Spot> labels;
  for (auto& l : F->answerLabels) labels.push_back({l->Left(), l->Top()});
  const std::vector<Spot> badges = spots(numberImages);

  // With currentRound at -1, a resize of the form leaves every badge and label where it was.
  currentRound = -1;
  F->SetBounds(0, 0, 1500, 900);
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(numberImages[s]->Left(), badges[s].left) << s;
    EXPECT_EQ(numberImages[s]->Top(), badges[s].top) << s;
    EXPECT_EQ(F->answerLabels[s]->Left(), labels[s].left) << s;
    EXPECT_EQ(F->answerLabels[s]->Top(), labels[s].top) << s;
  }
  // With currentRound at 0, the resize places only badge 0, at 30 px left of and 2 px above its
  // label. The other badges and all labels stay put.
  currentRound = 0;
  F->SetBounds(0, 0, 1600, 950);
  EXPECT_EQ(numberImages[0]->Left(), labels[0].left - 30);
  EXPECT_EQ(numberImages[0]->Top(), labels[0].top - 2);
  for (int s = 0; s < 5; ++s) {
    if (s > 0) {
      EXPECT_EQ(numberImages[s]->Left(), badges[s].left) << s;
    }
    EXPECT_EQ(F->answerLabels[s]->Left(), labels[s].left) << s;
    EXPECT_EQ(F->answerLabels[s]->Top(), labels[s].top) << s;
  }
}

}  // namespace
