// The TV screen's window and its layout operations, on the game's own windows.
#include "support/GameFixture.h"

#include "game/GameState.h"
#include "platform/DesignFont.h"

#include <QApplication>
#include <QFontInfo>
#include <QThread>
#include <QWidget>

namespace {

// Turns a control's left, top, width and height into one QRect, so a whole placement is checked in
// a single EXPECT_EQ. TRect builds the same rectangle from edges: TRect(259, 587, 1661, 929) is
// QRect(259, 587, 1402, 342).
QRect Bounds(const TControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); }
// Left, top, right and bottom edges, as a window description gives them.
QRect TRect(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// Fixture over vqtest::GameTest whose helpers set up the game globals and the TV window that the
// layout functions read and write.
class TVScreenTest : public vqtest::GameTest {
protected:
  // Returns the global fTVScreen as it is. It neither creates nor shows the window, so a test gets
  // it hidden and, before its first Show, with unbound arrays.
  TfTVScreen* TV() const { return fTVScreen; }

  // Clears players 1 to 5 first, so afterwards exactly the listed players are in the game. The
  // flags are indexed by player number 1..5, not from 0. An empty list leaves everyone out.
  void SetPlayersInGame(std::initializer_list<int> players) {
    for (int p = 1; p <= 5; ++p) F->isPlayerInGame[p] = false;
    for (int p : players) F->isPlayerInGame[p] = true;
  }

  // An answer slot shown with a given width, as the game leaves it before the layout.
  void ShowAnswer(int slot, int width) {
    // The raw label is taken from the same slot the setter fills, so the width set below lands on
    // that label.
    TLabel* l = TV()->answerLabels[slot].get();
    // Fills and shows the slot through the game's own setter. The answer labels are AutoSize, so
    // the test width is set only after the caption. That way the layout reads the table's width
    // and not one the font would give.
    TVScreenSetAnswerLabel(TV()->answerLabels[slot], 0, 0, 0, QStringLiteral("ответ %1").arg(slot), true);
    l->SetWidth(width);
  }

  // The first Show binds the label and badge arrays and lays out round one. Hiding again right
  // away gives tests the bound arrays on a window that stays hidden.
  void BindArrays() {
    TV()->Show();
    TV()->Hide();
  }
};

// Compares the window with its design description. The client area is 1920 by 1061, while the
// pictures checked below are 1920 by 1080.
TEST_F(TVScreenTest, WindowIsTheStageAtItsDesignPlaceWithEveryComponentInDrawingOrder) {
  TfTVScreen* tv = TV();
  EXPECT_EQ(tv->Caption(), "fTVScreen");
  EXPECT_EQ(tv->ClientWidth(), 1920);
  EXPECT_EQ(tv->ClientHeight(), 1061);
  EXPECT_EQ(tv->Left(), 0);
  EXPECT_EQ(tv->Top(), 0);
  EXPECT_FALSE(tv->Visible());
  EXPECT_EQ(tv->Color(), clBtnFace);
  EXPECT_EQ(tv->Font().Name(), "Tahoma");
  EXPECT_EQ(tv->Font().PixelSize(), 11);

  // The component names in creation order. The count must match exactly, so a new component has to
  // be added to this list at its place.
  const char* order[] = {
      "imgBackground", "imgPlayers", "labelMoneyPlayer1", "labelMoneyPlayer2", "labelMoneyPlayer3",
      "labelMoneyPlayer4", "labelMoneyPlayer5", "labelPlayer1", "labelPlayer2", "labelPlayer3",
      "labelPlayer4", "labelPlayer5", "imgQuestionBar", "LabelQuestion", "__imgLayoutRound1",
      "__imgLayoutRound2", "__imgLayoutRound3", "__imgLayoutRoundDuel", "imgTimerBar", "labelTimerQ",
      "imgTicker", "LabelAnswer1", "LabelAnswer2", "LabelAnswer3", "LabelAnswer4", "LabelAnswer5",
      "imgAnswer1", "imgAnswer2", "imgAnswer3", "imgAnswer4", "imgAnswer5", "__imgQNormal",
      "__imgQCorrect", "__imgQWrong", "imgInteractivePulseBar", "imgInteractivePulse",
      "lblInteractiveAnswersCount", "lblInteractiveInfo", "imgChosenAnswerLeft", "imgChosenAnswerRight",
      "imgChosenAnswerFill", "__imgLayoutRoundFinal"};
  // ASSERT rather than EXPECT, so the loops below never index past the end of the order list.
  ASSERT_EQ(tv->ComponentCount(), int(std::size(order)));
  for (int i = 0; i < tv->ComponentCount(); ++i) EXPECT_EQ(tv->Components(i)->Name(), order[i]) << i;
  // Drawing order is the order of the widgets: a later one lies on top.
  const QObjectList children = tv->ClientWidget()->children();
  // Starting at -1 means a control whose widget is not among the client widget's children also
  // fails, because indexOf gives -1 and -1 is not greater than -1.
  int last = -1;
  for (int i = 0; i < tv->ComponentCount(); ++i) {
    // The cast result is used without a check, so this relies on every component being a TControl.
    auto* c = dynamic_cast<TControl*>(tv->Components(i));
    const int at = int(children.indexOf(c->Widget()));
    EXPECT_GT(at, last) << order[i];
    last = at;
  }

  // Every stored picture, at its size; AutoSize images take it.
  struct Pic {
    // Expected stored picture sizes. These are the picture's own pixels, not the control's bounds;
    // the ticker's picture is 92 by 101 but its box is 126 by 121.
    TImage* image;
    int w, h;
  };
  for (const Pic& p : {Pic{tv->imgBackground, 1920, 1080}, Pic{tv->imgPlayers, 1920, 1080},
                       Pic{tv->__imgLayoutRound1, 1920, 1080}, Pic{tv->__imgLayoutRoundDuel, 1920, 1080},
                       Pic{tv->__imgLayoutRoundFinal, 1920, 1080}, Pic{tv->imgQuestionBar, 1402, 342},
                       Pic{tv->__imgQWrong, 1402, 342}, Pic{tv->imgTimerBar, 150, 150},
                       Pic{tv->imgTicker, 92, 101}, Pic{tv->imgAnswer3, 31, 29},
                       Pic{tv->imgInteractivePulseBar, 122, 122}, Pic{tv->imgInteractivePulse, 106, 106},
                       Pic{tv->imgChosenAnswerLeft, 14, 51}, Pic{tv->imgChosenAnswerFill, 1, 51}}) {
    EXPECT_EQ(p.image->Picture()->Width(), p.w) << p.image->Name().toStdString();
    EXPECT_EQ(p.image->Picture()->Height(), p.h) << p.image->Name().toStdString();
  }
  // Both pictures follow the client area. That is why the resize test below skips the first two
  // components.
  EXPECT_EQ(tv->imgBackground->Align(), alClient);
  EXPECT_EQ(tv->imgPlayers->Align(), alClient);
  EXPECT_TRUE(tv->imgPlayers->Transparent());
  // Each expected rectangle is written as position plus picture size, so the AutoSize question bar
  // and timer bar match their 1402x342 and 150x150 pictures.
  EXPECT_EQ(Bounds(tv->imgQuestionBar), TRect(259, 587, 259 + 1402, 587 + 342));
  EXPECT_EQ(Bounds(tv->imgTimerBar), TRect(885, 484, 885 + 150, 484 + 150));
  // The box is larger than the 92x101 picture. Stretch together with Proportional scales the
  // picture into it.
  EXPECT_EQ(Bounds(tv->imgTicker), TRect(908, 496, 908 + 126, 496 + 121));
  EXPECT_TRUE(tv->imgTicker->Stretch() && tv->imgTicker->Proportional());
  EXPECT_EQ(Bounds(tv->imgAnswer1), TRect(525, 799, 525 + 31, 799 + 29));
  EXPECT_EQ(Bounds(tv->imgAnswer5), TRect(1045, 847, 1045 + 31, 847 + 29));
  EXPECT_TRUE(tv->imgAnswer2->Transparent());
  EXPECT_EQ(Bounds(tv->imgInteractivePulse), TRect(1571, 855, 1571 + 106, 855 + 106));
  EXPECT_TRUE(tv->imgInteractivePulse->Proportional() && tv->imgInteractivePulse->Transparent());
  EXPECT_EQ(Bounds(tv->imgChosenAnswerRight), TRect(760, 788, 760 + 14, 788 + 51));
  EXPECT_EQ(Bounds(tv->imgChosenAnswerFill), TRect(524, 788, 524 + 236, 788 + 51));
  EXPECT_TRUE(tv->imgChosenAnswerFill->Stretch());

  // Labels: money in the show's display face, names and texts in bold Arial.
  EXPECT_EQ(Bounds(tv->labelMoneyPlayer1), TRect(625, 498, 625 + 665, 498 + 54));
  // The money labels keep their design alignment here; each layout sets its own alignment later.
  EXPECT_EQ(tv->labelMoneyPlayer2->Alignment(), taRightJustify);
  EXPECT_EQ(Bounds(tv->labelMoneyPlayer5), TRect(1449, 48, 1449 + 236, 48 + 54));
  // Labels in the display face have AutoSize off, so their set widths remain and their alignment
  // inside them decides where the digits land.
  for (TLabel* l : {tv->labelMoneyPlayer1, tv->labelMoneyPlayer4, tv->labelTimerQ}) {
    EXPECT_FALSE(l->AutoSize());
    EXPECT_EQ(l->Font().Name(), "Dauphin");
    EXPECT_EQ(l->Font().Color(), clWhite);
  }
  EXPECT_EQ(tv->labelMoneyPlayer3->Caption(), "0");
  EXPECT_EQ(tv->labelMoneyPlayer1->Font().PixelSize(), 45);
  EXPECT_EQ(tv->labelTimerQ->Font().PixelSize(), 64);
  EXPECT_EQ(tv->labelTimerQ->Caption(), "20");
  EXPECT_EQ(tv->labelTimerQ->Layout(), tlCenter);
  // The timer label sits inside the 150x150 timer bar at 885,484, centred vertically by the
  // tlCenter layout.
  EXPECT_EQ(Bounds(tv->labelTimerQ), TRect(912, 496, 912 + 97, 496 + 113));
  EXPECT_EQ(tv->labelPlayer4->Caption(), "Player 4");
  EXPECT_EQ(tv->labelPlayer2->Alignment(), taRightJustify);
  EXPECT_EQ(Bounds(tv->labelPlayer2).topLeft(), QPoint(1535, 184));
  EXPECT_EQ(Bounds(tv->labelPlayer3).topLeft(), QPoint(570, 26));
  // These labels are AutoSize, so their width comes from the text. The question and answer layouts
  // measure that width.
  for (TLabel* l : {tv->labelPlayer1, tv->LabelQuestion, tv->LabelAnswer3}) {
    EXPECT_TRUE(l->AutoSize());
    EXPECT_EQ(l->Font().Name(), "Arial");
    EXPECT_EQ(l->Font().PixelSize(), 24);
    EXPECT_EQ(l->Font().Style(), fsBold);
    EXPECT_EQ(l->Font().Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(l->Font().Color(), clWhite);
  }
  EXPECT_FALSE(tv->LabelQuestion->Transparent());
  EXPECT_EQ(tv->LabelQuestion->Color(), clBlack);
  EXPECT_TRUE(tv->LabelAnswer1->Transparent());
  // The 1300-pixel limit on the question is the width at which the question test expects wrapping
  // to begin.
  EXPECT_EQ(tv->LabelQuestion->Constraints().MaxWidth, 1300);
  EXPECT_EQ(tv->LabelAnswer5->Constraints().MaxWidth, 1300);
  EXPECT_EQ(tv->LabelAnswer2->Caption(), "LabelAnswer2");
  EXPECT_EQ(tv->LabelAnswer4->Left(), 722);
  EXPECT_EQ(tv->LabelAnswer4->Top(), 847);
  EXPECT_EQ(tv->lblInteractiveAnswersCount->Font().Name(), "Optima Cyr");
  EXPECT_EQ(tv->lblInteractiveAnswersCount->Font().PixelSize(), 32);
  EXPECT_EQ(tv->lblInteractiveAnswersCount->Font().Color(), clRed);
  EXPECT_EQ(tv->lblInteractiveAnswersCount->Alignment(), taCenter);
  EXPECT_EQ(Bounds(tv->lblInteractiveAnswersCount), TRect(1571, 872, 1571 + 106, 872 + 35));

  // The viewers' note names the chat service, never an address, and keeps its right edge.
  const QString info = tv->lblInteractiveInfo->Caption();
  // The exact caption is compared, so any change to the note's wording must be made here too.
  EXPECT_EQ(info, QStringLiteral("Ответы зрителей принимаются в чат на Twitch (писать ТОЛЬКО номер "
                                 "варианта) после команды \"Время пошло!\""));
  EXPECT_EQ(tv->lblInteractiveInfo->Font().Color(), clCream);
  EXPECT_EQ(tv->lblInteractiveInfo->Font().PixelSize(), 16);
  EXPECT_EQ(tv->lblInteractiveInfo->Font().Style(), fsBold);
  // Left plus width is checked instead of left, so what must stay fixed is the right edge at 635 +
  // 922 = 1557, whatever width the text gives.
  EXPECT_EQ(tv->lblInteractiveInfo->Left() + tv->lblInteractiveInfo->Width(), 635 + 922);
  EXPECT_EQ(tv->lblInteractiveInfo->Top(), 935);

  // The decorative faces come from the family table, not from a fallback font.
  for (TLabel* l : {tv->labelTimerQ, tv->lblInteractiveAnswersCount}) {
    // QFontInfo reports the family that was actually resolved. It must equal the first registered
    // substitute for the design name, compared case-insensitively. With no substitute registered,
    // value(0) is empty and the check fails.
    const QString family = QFontInfo(l->Font().ToQFont()).family();
    EXPECT_EQ(QFont::substitutes(l->Font().Name()).value(0).toLower().toStdString(), family.toLower().toStdString());
  }

  // Hidden at design: the question, answers, badges, the viewer block, the frame and the holders.
  for (TControl* c : std::initializer_list<TControl*>{
           tv->LabelQuestion, tv->LabelAnswer1, tv->imgAnswer1, tv->imgInteractivePulseBar,
           tv->imgInteractivePulse, tv->lblInteractiveAnswersCount, tv->lblInteractiveInfo,
           tv->imgChosenAnswerLeft, tv->imgChosenAnswerRight, tv->imgChosenAnswerFill,
           tv->__imgLayoutRound1, tv->__imgQNormal, tv->__imgLayoutRoundFinal})
    EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
  // Controls visible at design: the stage pictures, the money and name labels, and the clock
  // pieces.
  for (TControl* c : std::initializer_list<TControl*>{tv->imgBackground, tv->imgPlayers, tv->imgQuestionBar,
                                                      tv->labelMoneyPlayer1, tv->labelPlayer5,
                                                      tv->imgTimerBar, tv->labelTimerQ, tv->imgTicker})
    EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
}

// Checks that the arrays are empty until the first showing, then point at the named controls, with
// round one's layout applied.
TEST_F(TVScreenTest, FirstShowingBindsTheArraysAndLaysOutRoundOne) {
  TfTVScreen* tv = TV();
  // Before any Show, element 0 of each array is still null.
  EXPECT_FALSE(tv->moneyLabels[0] || tv->nameLabels[0] || tv->answerLabels[0] || tv->answerBadges[0]);
  tv->Show();
  for (int i = 0; i < 5; ++i) {
    // The arrays and the index accessors must hand out the same control for each seat.
    EXPECT_EQ(tv->moneyLabels[i].get(), tv->MoneyLabel(i));
    EXPECT_EQ(tv->nameLabels[i].get(), tv->NameLabel(i));
    EXPECT_EQ(tv->answerLabels[i].get(), tv->AnswerLabel(i));
    EXPECT_EQ(tv->answerBadges[i].get(), tv->AnswerBadge(i));
  }
  // Round one seat positions: money steps of about 282 to 283 pixels from 277, each name 8 pixels
  // right of its money label.
  const int moneyLefts[] = {277, 559, 842, 1125, 1409}, nameLefts[] = {285, 567, 850, 1133, 1417};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tv->moneyLabels[i]->Top(), 496);
    EXPECT_EQ(tv->moneyLabels[i]->Left(), moneyLefts[i]);
    EXPECT_EQ(tv->moneyLabels[i]->Width(), 236);
    EXPECT_EQ(tv->moneyLabels[i]->Alignment(), taCenter);
    EXPECT_TRUE(tv->moneyLabels[i]->Visible());
    EXPECT_EQ(tv->nameLabels[i]->Top(), 184);
    EXPECT_EQ(tv->nameLabels[i]->Left(), nameLefts[i]);
    EXPECT_EQ(tv->nameLabels[i]->Alignment(), taLeftJustify);
  }
  // Round one shows no clock, so the timer bar, ticker and timer label are all hidden.
  EXPECT_FALSE(tv->imgTimerBar->Visible() || tv->imgTicker->Visible() || tv->labelTimerQ->Visible());
  EXPECT_TRUE(tv->imgPlayers->Picture()->Image() == tv->__imgLayoutRound1->Picture()->Image());

  // Later showings keep the same references.
  const long uses = tv->moneyLabels[0].use_count();
  // An unchanged use_count after Hide and Show shows the second showing added and dropped no
  // references to the bound label.
  tv->Hide();
  tv->Show();
  EXPECT_EQ(tv->moneyLabels[0].use_count(), uses);
  // Arrays are 0-based and control names 1-based, so slot 4 is imgAnswer5.
  EXPECT_EQ(tv->answerBadges[4].get(), tv->imgAnswer5);
}

// One layout scenario: which players are in, which layout is applied and where each seat must end
// up.
struct LayoutCase {
  const char* name;
  int layout;                  // 1..5, or 0 for the duel
  std::vector<int> inGame;     // players 1..5
  int asker, answerer;         // the duel's, 0-based
  // per player 1..5: money Left (-1: hidden), money Width, money alignment, name Left (-1: the right
  // seat, ending at 1619)
  struct Seat {
    // Only moneyLeft is read for a hidden seat; the remaining fields matter only for shown ones.
    int moneyLeft, moneyWidth;
    TAlignment alignment;
    int nameLeft;
  };
  std::vector<Seat> seats;
  // Whether the timer bar, the ticker and the timer label are expected visible.
  bool clock;
};

// Runs the seat checks once for each row of kLayouts.
class TVLayoutTest : public TVScreenTest, public ::testing::WithParamInterface<LayoutCase> {};

// A hidden seat. The test skips to the next player after checking visibility, so the other values
// are never compared.
constexpr LayoutCase::Seat kOut{-1, 0, taCenter, 0};

// Rows for every seat count. Four players get width 308 from 277; three get width 412. Two get
// width 624: the left seat left-aligned at 300, the right one right-aligned ending at 996 + 624 =
// 1620. A single finalist sits centred at 625, width 665. In both duel rows the asker takes the
// left seat and the answerer the right, even when the answerer's index is lower, as in asker 4 and
// answerer 1.
const LayoutCase kLayouts[] = {
    {"Round2_players_1_3_4_5", 2, {1, 3, 4, 5}, 0, 0,
     {{277, 308, taCenter, 285}, kOut, {628, 308, taCenter, 639}, {984, 308, taCenter, 996},
      {1338, 308, taCenter, 1352}}, false},
    {"Round3_players_2_4_5", 3, {2, 4, 5}, 0, 0,
     {kOut, {277, 412, taCenter, 285}, kOut, {750, 412, taCenter, 759}, {1234, 412, taCenter, 1244}}, false},
    {"Round4_players_2_5", 4, {2, 5}, 0, 0,
     {kOut, {300, 624, taLeftJustify, 285}, kOut, kOut, {996, 624, taRightJustify, -1}}, true},
    {"Final_player_3", 5, {3}, 0, 0, {kOut, kOut, {625, 665, taCenter, 641}, kOut, kOut}, false},
    {"Duel_asker0_answerer3", 0, {1, 2, 3, 4, 5}, 0, 3,
     {{300, 624, taLeftJustify, 285}, kOut, kOut, {996, 624, taRightJustify, -1}, kOut}, true},
    {"Duel_answerer_before_asker", 0, {2, 3, 5}, 4, 1,
     {kOut, {996, 624, taRightJustify, -1}, kOut, kOut, {300, 624, taLeftJustify, 285}}, true},
};

// Applies a round or duel layout to a chosen set of players and checks the card, each seat, the
// clock and the viewer block.
TEST_P(TVLayoutTest, PlacesThePlayersInTheGameAndHidesTheOthers) {
  const LayoutCase& c = GetParam();
  BindArrays();
  TfTVScreen* tv = TV();
  SetPlayersInGame({});
  // Players are set after clearing all of them, so seats not in the row stay out of the game.
  for (int p : c.inGame) F->isPlayerInGame[size_t(p)] = true;
  // The viewer block is shown first, so the last check can tell which layouts hide it.
  tv->ShowInteractive();
  if (c.layout == 0) TVScreenSetDuelLayout(c.asker, c.answerer);
  else TVScreenSetRoundLayout(c.layout);
  // Indexed by the row's layout value. Entry 0 is the duel card for a duel, entries 1 to 5 are
  // rounds, and round 4 also uses the duel card.
  TImage* cards[] = {tv->__imgLayoutRoundDuel, tv->__imgLayoutRound1, tv->__imgLayoutRound2,
                     tv->__imgLayoutRound3, tv->__imgLayoutRoundDuel, tv->__imgLayoutRoundFinal};
  EXPECT_TRUE(tv->imgPlayers->Picture()->Image() == cards[c.layout]->Picture()->Image());
  for (int i = 0; i < 5; ++i) {
    const LayoutCase::Seat& s = c.seats[size_t(i)];
    TLabel* money = tv->moneyLabels[i].get();
    TLabel* name = tv->nameLabels[i].get();
    if (s.moneyLeft < 0) {
      EXPECT_FALSE(money->Visible()) << "player " << i + 1;
      EXPECT_FALSE(name->Visible()) << "player " << i + 1;
      continue;
    }
    EXPECT_TRUE(money->Visible() && name->Visible()) << "player " << i + 1;
    EXPECT_EQ(money->Left(), s.moneyLeft) << "player " << i + 1;
    EXPECT_EQ(money->Width(), s.moneyWidth) << "player " << i + 1;
    EXPECT_EQ(money->Top(), 496);
    EXPECT_EQ(money->Alignment(), s.alignment) << "player " << i + 1;
    EXPECT_EQ(name->Top(), 184);
    // A nameLeft of -1 marks the right-hand seat. Its name is right-justified ending at 1619, and
    // its money ends at 1620.
    if (s.nameLeft < 0) {
      EXPECT_EQ(name->Left() + name->Width(), 1619) << "player " << i + 1;
      EXPECT_EQ(name->Alignment(), taRightJustify);
      EXPECT_EQ(money->Left() + money->Width(), 1620);
    } else {
      EXPECT_EQ(name->Left(), s.nameLeft) << "player " << i + 1;
      EXPECT_EQ(name->Alignment(), taLeftJustify);
    }
  }
  // The clock pieces show only for round 4 and duels, as the clock flags in the table give.
  EXPECT_EQ(tv->imgTimerBar->Visible(), c.clock);
  EXPECT_EQ(tv->imgTicker->Visible(), c.clock);
  EXPECT_EQ(tv->labelTimerQ->Visible(), c.clock);
  // Only a round's layout hides the viewer block.
  EXPECT_EQ(tv->lblInteractiveInfo->Visible(), c.layout == 0);
}

// Instances are named by the row's name, which must stay a valid test name made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, TVLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks that leaving the game hides a seat without moving it, and that an unknown layout only
// hides the viewer block.
TEST_F(TVScreenTest, OutOfGamePlayersKeepTheirPlacesAndALayoutOutsideTheRangeOnlyHidesTheViewers) {
  BindArrays();
  TfTVScreen* tv = TV();
  SetPlayersInGame({1, 2, 3, 4});
  TVScreenSetRoundLayout(2);
  // The fourth player's round-two place is recorded, to show round three hides that label but
  // leaves its Left as it was.
  const int fourthMoneyLeft = tv->moneyLabels[3]->Left();
  SetPlayersInGame({1, 2, 3});
  TVScreenSetRoundLayout(3);
  EXPECT_FALSE(tv->moneyLabels[3]->Visible());
  EXPECT_EQ(tv->moneyLabels[3]->Left(), fourthMoneyLeft);
  EXPECT_FALSE(tv->moneyLabels[4]->Visible());

  // The values -1, 0 and 6 fall outside 1..5. Each hides the info note and resets the count to 0,
  // but leaves round three's card and its 412-pixel money width in place.
  for (int layout : {-1, 0, 6}) {
    tv->ShowInteractive();
    // A non-zero count is set first, so the "0" read afterwards proves the reset.
    tv->SetAnswersCount(12);
    TVScreenSetRoundLayout(layout);
    EXPECT_FALSE(tv->lblInteractiveInfo->Visible());
    EXPECT_EQ(tv->lblInteractiveAnswersCount->Caption(), "0");
    EXPECT_EQ(tv->moneyLabels[0]->Width(), 412);
    EXPECT_TRUE(tv->imgPlayers->Picture()->Image() == tv->__imgLayoutRound3->Picture()->Image());
  }
}

// Checks that showing a question centres it on the bar, wraps it at 1300 pixels and clears the
// earlier answer state.
TEST_F(TVScreenTest, QuestionIsCentredOnTheBarAndWrapsAtThirteenHundred) {
  BindArrays();
  TfTVScreen* tv = TV();
  TLabel* q = tv->LabelQuestion;
  // Answers, badges, a chosen frame, the viewer block and the wrong bar are all set up first, so
  // each check below shows that showing a question clears it.
  for (int s = 0; s < 5; ++s) ShowAnswer(s, 100);
  tv->LayoutAnswers(4);
  tv->ShowChosenAnswer(2);
  tv->ShowInteractive();
  tv->imgQuestionBar->Picture()->Assign(tv->__imgQWrong->Picture());

  TVScreenShowQuestion(QStringLiteral("Сколько ног у паука?"));
  EXPECT_TRUE(q->Visible());
  EXPECT_FALSE(q->WordWrap());
  EXPECT_LT(q->Width(), 1300);
  // The question is centred on the bar spanning 259..1661; for example, width 400 gives 259 + 501
  // = 760. Top stays 631 whatever the height.
  EXPECT_EQ(q->Left(), 259 + (1402 - q->Width()) / 2);
  EXPECT_EQ(q->Top(), 631);
  const int oneLine = q->Height();
  for (int s = 0; s < 5; ++s) {
    EXPECT_FALSE(tv->answerLabels[s]->Visible());
    EXPECT_FALSE(tv->answerBadges[s]->Visible());
  }
  EXPECT_FALSE(tv->imgChosenAnswerLeft->Visible() || tv->imgChosenAnswerFill->Visible() ||
               tv->imgChosenAnswerRight->Visible());
  EXPECT_FALSE(tv->lblInteractiveInfo->Visible() || tv->imgInteractivePulse->Visible());
  EXPECT_TRUE(tv->imgQuestionBar->Picture()->Image() == tv->__imgQNormal->Picture()->Image());

  QString longText;
  // Twelve repetitions of the phrase run past the 1300-pixel limit, which forces wrapping.
  for (int i = 0; i < 12; ++i) longText += QStringLiteral("очень длинный вопрос ");
  TVScreenShowQuestion(longText.trimmed());
  EXPECT_TRUE(q->WordWrap());
  // Clamped to 1300, so Left is 259 + 51 = 310.
  EXPECT_EQ(q->Width(), 1300);
  EXPECT_EQ(q->Left(), 259 + (1402 - 1300) / 2);
  EXPECT_GT(q->Height(), oneLine);
  EXPECT_EQ(q->Top(), 631);

  // A short one after a long one is one line again.
  TVScreenShowQuestion(QStringLiteral("Да?"));
  // A short question after a long one turns wrapping off again and returns to the one-line height.
  EXPECT_FALSE(q->WordWrap());
  EXPECT_EQ(q->Height(), oneLine);
  EXPECT_EQ(q->Left(), 259 + (1402 - q->Width()) / 2);
}

// One answer layout. round is the last slot index, so slots 0..round are filled, with their widths
// and expected positions.
struct AnswersCase {
  const char* name;
  int round;
  std::vector<int> widths;
  std::vector<int> lefts, tops;
};

class TVAnswersTest : public TVScreenTest, public ::testing::WithParamInterface<AnswersCase> {};

// The numbers fit a row centred as (1920 - total) / 2, where total is the widths plus 200 per gap.
// For 300 and 200 that is (1920 - 700) / 2 = 610, and the next starts at 610 + 300 + 200 = 1110.
// Odd totals truncate: 150 and 151 give 1419 / 2 = 709. In rounds 2 and 3 the left column takes
// the wider of slots 0 and 2, as 320 gives 575 and 1095.
const AnswersCase kAnswers[] = {
    {"Round1", 1, {300, 200}, {610, 1110}, {819, 819}},
    {"Round1_odd_sum_truncates", 1, {150, 151}, {709, 1059}, {819, 819}},
    {"Round2_lower_left_wider", 2, {200, 250, 300}, {585, 1085, 585}, {799, 799, 847}},
    {"Round2_upper_left_wider", 2, {320, 250, 300}, {575, 1095, 575}, {799, 799, 847}},
    {"Round2_equal_left_takes_lower", 2, {300, 250, 300}, {585, 1085, 585}, {799, 799, 847}},
    {"Round3_columns_on_their_wider", 3, {200, 250, 300, 400}, {585, 1085, 585, 1085}, {799, 799, 847, 847}},
    {"Round4", 4, {100, 100, 100, 150, 151}, {610, 910, 1210, 709, 1059}, {799, 799, 799, 847, 847}},
};

// Lays out 2 to 5 answers from the table and checks each label's place and its badge 45 pixels to
// its left on the same top.
TEST_P(TVAnswersTest, RowsAreCentredOnTheBarWithTheirBadgesToTheLeft) {
  const AnswersCase& c = GetParam();
  BindArrays();
  TfTVScreen* tv = TV();
  // round is the last index, so round 1 fills two slots and round 4 fills all five.
  for (int s = 0; s <= c.round; ++s) ShowAnswer(s, c.widths[size_t(s)]);
  tv->LayoutAnswers(c.round);
  for (int s = 0; s <= c.round; ++s) {
    EXPECT_EQ(tv->answerLabels[s]->Left(), c.lefts[size_t(s)]) << "slot " << s;
    EXPECT_EQ(tv->answerLabels[s]->Top(), c.tops[size_t(s)]) << "slot " << s;
    EXPECT_TRUE(tv->answerBadges[s]->Visible());
    EXPECT_EQ(tv->answerBadges[s]->Left(), c.lefts[size_t(s)] - 45);
    EXPECT_EQ(tv->answerBadges[s]->Top(), c.tops[size_t(s)]);
  }
  // Slots past the question's last answer must have no badge.
  for (int s = c.round + 1; s < 5; ++s) EXPECT_FALSE(tv->answerBadges[s]->Visible());
}

INSTANTIATE_TEST_SUITE_P(Answers, TVAnswersTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks that a hidden answer gets no badge and that the viewer block follows the setting.
TEST_F(TVScreenTest, AHiddenAnswerGetsNoBadgeAndTheViewerBlockFollowsTheSetting) {
  BindArrays();
  TfTVScreen* tv = TV();
  ShowAnswer(0, 300);
  ShowAnswer(1, 200);
  // The label is hidden after being filled, so the layout sees it hidden and gives it no badge.
  tv->answerLabels[1]->Hide();
  // With the setting off, laying out the answers leaves the whole viewer block hidden.
  Settings()->twitchInteractiveEnabled = false;
  tv->LayoutAnswers(1);
  EXPECT_TRUE(tv->answerBadges[0]->Visible());
  EXPECT_FALSE(tv->answerBadges[1]->Visible());
  for (TControl* c : std::initializer_list<TControl*>{tv->imgInteractivePulse, tv->imgInteractivePulseBar,
                                                      tv->lblInteractiveAnswersCount, tv->lblInteractiveInfo})
    EXPECT_FALSE(c->Visible());

  Settings()->twitchInteractiveEnabled = true;
  // The count is set before the layout, and the later "0" shows the layout resets it.
  tv->SetAnswersCount(5);
  tv->LayoutAnswers(1);
  for (TControl* c : std::initializer_list<TControl*>{tv->imgInteractivePulse, tv->imgInteractivePulseBar,
                                                      tv->lblInteractiveAnswersCount, tv->lblInteractiveInfo})
    EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
  EXPECT_EQ(tv->lblInteractiveAnswersCount->Caption(), "0");
  tv->SetAnswersCount(42);
  EXPECT_EQ(tv->lblInteractiveAnswersCount->Caption(), "42");
  // Hiding the viewer block also resets the count to 0.
  tv->HideInteractive();
  EXPECT_FALSE(tv->lblInteractiveInfo->Visible());
  EXPECT_EQ(tv->lblInteractiveAnswersCount->Caption(), "0");
}

// Checks that the frame keeps the same width whichever answer of a question is chosen.
TEST_F(TVScreenTest, ChosenAnswerFrameHasOneWidthForEveryAnswerOfAQuestion) {
  BindArrays();
  TfTVScreen* tv = TV();
  ShowAnswer(0, 200);
  ShowAnswer(1, 250);
  ShowAnswer(2, 300);
  tv->LayoutAnswers(2);
  int width = -1;
  for (int slot = 0; slot <= 2; ++slot) {
    tv->ShowChosenAnswer(slot);
    TImage *left = tv->imgChosenAnswerLeft, *fill = tv->imgChosenAnswerFill, *right = tv->imgChosenAnswerRight;
    EXPECT_TRUE(left->Visible() && fill->Visible() && right->Visible());
    // Each cap is 14 wide. The left cap starts 15 before the badge, and the right cap starts 5
    // past the widest answer, here 300, even for narrower slots. Slot 0: 525 to 585 + 305 + 14 =
    // 904, a frame of 379 pixels.
    EXPECT_EQ(left->Left(), tv->answerBadges[slot]->Left() - 15);
    EXPECT_EQ(fill->Left(), left->Left() + 14);
    EXPECT_EQ(right->Left(), tv->answerLabels[slot]->Left() + 300 + 5);
    EXPECT_EQ(fill->Width(), right->Left() - fill->Left());
    // All three pieces sit 11 pixels above the answer's top.
    for (TImage* piece : {left, fill, right}) EXPECT_EQ(piece->Top(), tv->answerLabels[slot]->Top() - 11);
    const int frame = right->Left() + right->Width() - left->Left();
    if (width >= 0) {
      EXPECT_EQ(frame, width);
    }
    width = frame;
  }
  // Slot 2 is in the left column at 585, so its left cap is at 585 - 45 - 15 = 525.
  EXPECT_EQ(tv->imgChosenAnswerLeft->Left(), 585 - 45 - 15);

  // A slot whose answer is hidden shows no frame.
  TVScreenShowQuestion(QStringLiteral("Вопрос"));
  tv->ShowChosenAnswer(3);
  // Showing a question has hidden the answers, so neither the never-shown slot 3 nor slot 1 gets a
  // frame.
  tv->ShowChosenAnswer(1);
  EXPECT_FALSE(tv->imgChosenAnswerLeft->Visible() || tv->imgChosenAnswerFill->Visible() ||
               tv->imgChosenAnswerRight->Visible());
}

// Checks that a frame which would overlap the next answer's frame is cut short where that frame
// begins.
TEST_F(TVScreenTest, AFrameThatWouldReachTheNextAnswerEndsWhereThatAnswersFrameStarts) {
  BindArrays();
  TfTVScreen* tv = TV();
  ShowAnswer(0, 100);
  ShowAnswer(1, 400);
  tv->LayoutAnswers(1);
  // Guards the arithmetic of the comments below: the row is (1920 - 700) / 2 = 610, and the second
  // answer starts at 610 + 100 + 200 = 910.
  ASSERT_EQ(tv->answerLabels[1]->Left(), 910);
  // The narrow left answer's frame runs from 550 to 850, 15 short of the right answer's badge at 865.
  tv->ShowChosenAnswer(0);
  EXPECT_EQ(tv->imgChosenAnswerLeft->Left(), 550);
  EXPECT_EQ(tv->imgChosenAnswerRight->Left() + tv->imgChosenAnswerRight->Width(), 865 - 15);
  EXPECT_EQ(tv->imgChosenAnswerFill->Left() + tv->imgChosenAnswerFill->Width(),
            tv->imgChosenAnswerRight->Left());
  // The wide one keeps the question's width: 15 before its badge to 5 past the answer, caps included.
  tv->ShowChosenAnswer(1);
  // 910 - 45 - 15 = 850 for the left cap, and the right cap sits 5 past the 400-pixel answer.
  EXPECT_EQ(tv->imgChosenAnswerLeft->Left(), 850);
  EXPECT_EQ(tv->imgChosenAnswerRight->Left(), 910 + 400 + 5);
}

// Checks that showing the window mid-game lays out all five seats until the game applies the next
// layout.
TEST_F(TVScreenTest, ShownInRoundThreeItShowsAllFivePlayersUntilTheNextLayout) {
  ASSERT_TRUE(StartGame());
  TfTVScreen* tv = TV();
  SetPlayersInGame({1, 4, 5});
  // currentRound is set, yet Show still lays out round one: all five seats visible at width 236.
  // The caller has to reapply the round layout.
  currentRound = 3;
  TVScreenSetRoundLayout(3);
  EXPECT_FALSE(tv->moneyLabels[1]->Visible());
  tv->Show();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(tv->moneyLabels[i]->Visible() && tv->nameLabels[i]->Visible());
    EXPECT_EQ(tv->moneyLabels[i]->Width(), 236);
  }
  // After StartGame the name labels carry the game's player names, not the design captions.
  EXPECT_EQ(tv->nameLabels[1]->Caption(), "Игрок 2");
  TVScreenSetRoundLayout(currentRound);
  EXPECT_FALSE(tv->moneyLabels[1]->Visible());
  // Player 4 is back at the round-three seat of 750, as in the layout table.
  EXPECT_EQ(tv->moneyLabels[3]->Left(), 750);
}

// Checks that the window opens without taking focus and keeps its controls in place when resized.
TEST_F(TVScreenTest, CaptureSourceKeepsItsPlacesAtAnySizeAndLeavesTheFocusAlone) {
  TfTVScreen* tv = TV();
  // The window asks to be shown without activation, and it is a separate top-level window.
  EXPECT_TRUE(tv->ShowWithoutActivation());
  EXPECT_TRUE(tv->Widget()->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(tv->Widget()->isWindow());
  EXPECT_EQ(tv->BorderStyle(), bsSizeable);
  tv->Show();
  EXPECT_FALSE(tv->Widget()->testAttribute(Qt::WA_TranslucentBackground));
  std::vector<QRect> before;
  for (int i = 0; i < tv->ComponentCount(); ++i)
    before.push_back(Bounds(dynamic_cast<TControl*>(tv->Components(i))));
  tv->SetClientWidth(1280);
  tv->SetClientHeight(720);
  // Starting at index 2 skips imgBackground and imgPlayers, the client-aligned pictures that
  // follow the new size. Every other control must keep its design bounds.
  for (int i = 2; i < tv->ComponentCount(); ++i)  // after the two client-aligned pictures
    EXPECT_EQ(Bounds(dynamic_cast<TControl*>(tv->Components(i))), before[size_t(i)])
        << tv->Components(i)->Name().toStdString();
  // The stage is drawn at its own size from the top left, so a larger window only shows more.
  EXPECT_EQ(tv->imgBackground->DestRect().topLeft(), QPoint(0, 0));
  // The background stays drawn at 1920 by 1080 even in a 1280 by 720 client, so it is cropped, not
  // scaled.
  EXPECT_EQ(tv->imgBackground->DestRect().size(), QSize(1920, 1080));
}

}  // namespace

namespace {

// On a real X server (tests/e2e/tv_focus.sh runs this under Xvfb; elsewhere it is skipped): the
// host shows the TV screen and the keyboard stays where it was.
class TVScreenOnX : public vqtest::GameTest {
protected:
  // Processes events 30 times with 10 ms sleeps, about 300 ms, so showing and activation events
  // have arrived before the checks.
  static void Settle() {
    for (int i = 0; i < 30; ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
  }
};

TEST_F(TVScreenOnX, ShowingItLeavesTheGameWindowActive) {
  // Activation can only be observed under the xcb platform. Elsewhere the test is skipped.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
  ASSERT_TRUE(StartGame());
  Settle();
  // Precondition: the game window must be active before the TV screen is shown, or the later
  // checks prove nothing.
  ASSERT_EQ(QApplication::activeWindow(), F->Widget());
  fTVScreen->Show();
  Settle();
  EXPECT_TRUE(fTVScreen->Widget()->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), F->Widget());
  // Hiding and showing again checks that a repeated showing also leaves the game window active.
  fTVScreen->Hide();
  fTVScreen->Show();
  Settle();
  EXPECT_EQ(QApplication::activeWindow(), F->Widget());
}

}  // namespace
