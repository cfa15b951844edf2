// The game screen's layout rule at any window size and in any moment of the show.
#include "support/GameFixture.h"

#include "core/Gfxcache.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"

namespace {

class ScreenLayoutTest : public vqtest::GameTest {
protected:
  // Everything the layout ties to the client area and to the question panel and the place.
  void ExpectLayout() {
    const int cw = F->ClientWidth(), ch = F->ClientHeight();
    TImage* q = F->imgQuestion;
    EXPECT_EQ(q->Width(), 856);
    EXPECT_EQ(q->Height(), 219);
    EXPECT_EQ(q->Top(), ch - 219 - 50);
    // Integer division leaves any odd pixel on the right: at client width 1920, (1920 - 856) / 2 =
    // 532, the value FullScreenLayout expects.
    EXPECT_EQ(q->Left(), (cw - 856) / 2);
    EXPECT_EQ(F->imgBorder->Top(), ch - 143);
    EXPECT_EQ(F->imgBorder->Left(), (cw - 1280) / 2);
    EXPECT_EQ(F->imgPlace->Top(), 50);
    // At client width 1920 FullScreenLayout expects Left 763, so the place here must be 394 px
    // wide: (1920 - 394) / 2 = 763.
    EXPECT_EQ(F->imgPlace->Left(), (cw - F->imgPlace->Width()) / 2);
    EXPECT_EQ(F->imgPlayers->Left(), cw - 328);
    EXPECT_EQ(F->imgPlayers->Top(), 0);

    const int p = F->imgPlace->Left(), t = F->imgPlace->Top();
    // The six hatches go clockwise from the top middle (hatch 3), around the place's top-left
    // corner: right upper 4, right lower 5, bottom 0, left lower 1, left upper 2.
    const struct { TImage* hatch; int left, top; } ring[] = {
        {F->imgHatch3, p + 116, t},       {F->imgHatch4, p + 225, t + 56},
        {F->imgHatch5, p + 225, t + 176}, {F->imgHatch0, p + 116, t + 236},
        {F->imgHatch1, p + 8, t + 176},   {F->imgHatch2, p + 8, t + 56},
    };
    for (const auto& r : ring) {
      // The hatch's name goes with a failure so that it says which of the six is off.
      EXPECT_EQ(r.hatch->Left(), r.left) << r.hatch->Name().toStdString();
      EXPECT_EQ(r.hatch->Top(), r.top) << r.hatch->Name().toStdString();
      EXPECT_EQ(r.hatch->Width(), 160);
      EXPECT_EQ(r.hatch->Height(), 160);
    }
    // Only hatches 1 to 5 carry a player picture, each 64 px right of and 65 px below its hatch;
    // hatch 0 is left out of this check.
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(playerImages[i]->Left(), hatchImages[i + 1]->Left() + 64);
      EXPECT_EQ(playerImages[i]->Top(), hatchImages[i + 1]->Top() + 65);
    }
    // The ticker, timer, pulse bar, question label and final answer box hang off the panel or off
    // each other, so moving the panel moves the whole chain.
    EXPECT_EQ(F->imgTicker->Top(), q->Top() - 59);
    EXPECT_EQ(F->imgTicker->Left(), q->Left() + 30);
    EXPECT_EQ(F->imgTimer->Top(), F->imgTicker->Top() + 13);
    EXPECT_EQ(F->lblTimer->Left(), F->imgTicker->Left() + 17);
    EXPECT_EQ(F->imgPulseBar->Left(), q->Left() + 704);
    EXPECT_EQ(F->imgPulse->Top(), F->imgPulseBar->Top() + 8);
    EXPECT_EQ(F->LabelQuestion->Top(), q->Top() + 47);
    EXPECT_EQ(F->LabelQuestion->Left(), q->Left() + (856 - F->LabelQuestion->Width()) / 2);
    EXPECT_EQ(F->edFinalAnswer->Top(), q->Top() + 214);
    // The exit button is tied to the outer size, not the client area, so it stays in the window's
    // bottom-right corner.
    EXPECT_EQ(F->btnExit->Left(), F->Width() - F->btnExit->Width());
    EXPECT_EQ(F->btnExit->Top(), F->Height() - F->btnExit->Height());
    EXPECT_EQ(F->lblExit->Left(), 5);
    EXPECT_EQ(F->imgLiver->Left(), 0);
    EXPECT_EQ(F->imgLiver->Top(), 145);

    // The splash spans the outer width, its height in proportion, centred.
    const int w = F->Width(), h = F->Height();
    EXPECT_EQ(F->imgSplash->Width(), w);
    // The float result is truncated by int(). At outer width 1280 the height is 1024. At 1920 it
    // is 1536, so the top is (1080 - 1536) / 2 = -228 and the splash overhangs both edges.
    EXPECT_EQ(F->imgSplash->Height(), int(1024.0f * (float(w) / 1280.0f)));
    EXPECT_EQ(F->imgSplash->Left(), 0);
    EXPECT_EQ(F->imgSplash->Top(), (h - F->imgSplash->Height()) / 2);

    for (int i = 0; i < 5; ++i) {
      // Rows are 83 px apart. Names have tops 15, 98, 181, 264 and 347, and each money label sits
      // 28 px below its name.
      EXPECT_EQ(F->nameLabels[i]->Top(), 83 * i + 15);
      EXPECT_EQ(F->moneyLabels[i]->Top(), 83 * i + 43);
      // A money label's right edge is the end of its box.
      EXPECT_EQ(F->moneyLabels[i]->Left() + F->moneyLabels[i]->Width(), F->imgPlayers->Left() + 80 + 176);
    }
  }

  // A round question with its answers on the board, as state 3 leaves it.
  void ShowQuestionOfRound(int round) {
    // ASSERT_TRUE in this void helper returns only from the helper, so the calling test runs on
    // after a failed draw.
    currentRound = round;
    currentHatch = 1;
    ShowQuestionFrame();
    ASSERT_TRUE(ShowRoundQuestion());
    // The same shuffle, show and lay-out order as state 3 follows.
    F->ShuffleAnswers();
    F->ShowAnswers();
    F->LayoutAnswers();
  }

  void ExpectAnswersUnderPanel(int round) {
    TImage* q = F->imgQuestion;
    for (int s = 0; s <= round; ++s) {
      // Round r shows r + 1 answers. Round 1 has one row at +160. Later rounds have rows at +150,
      // 25 px apart, with two answers a row before round 4 and three from round 4 on. For round 4,
      // slots 0 to 2 sit at +150 and slots 3 and 4 at +175.
      const int top = round == 1 ? q->Top() + 160 : q->Top() + 150 + 25 * (s / (round >= 4 ? 3 : 2));
      EXPECT_EQ(F->answerLabels[s]->Top(), top) << "slot " << s;
      EXPECT_EQ(numberImages[s]->Top(), F->answerLabels[s]->Top() - 2);
      EXPECT_EQ(numberImages[s]->Left(), F->answerLabels[s]->Left() - 30);
    }
  }

  void ShowMarkerOn(int slot) {
    // The marker is sized as the game sizes it (stretched, 20 px taller than a badge and 15 px
    // wider than the label) before PlaceAnswerMarker positions it.
    F->imgChoosenAnswer->SetAutoSize(false);
    F->imgChoosenAnswer->SetStretch(true);
    F->imgChoosenAnswer->SetHeight(F->imgNumber1->Height() + 20);
    F->imgChoosenAnswer->SetWidth(F->answerLabels[slot]->Width() + 15);
    F->PlaceAnswerMarker(slot);
  }

  void ExpectMarkerOn(int slot) {
    TImage* badge = numberImages[slot];
    // The left cap sits 10 px up and left of the badge. The body starts 18 px into the cap, and
    // the right cap starts where the body ends, level with the left cap.
    EXPECT_EQ(F->imgChAnsLeft->Left(), badge->Left() - 10);
    EXPECT_EQ(F->imgChAnsLeft->Top(), badge->Top() - 10);
    EXPECT_EQ(F->imgChoosenAnswer->Left(), F->imgChAnsLeft->Left() + 18);
    EXPECT_EQ(F->imgChAnsRight->Left(), F->imgChoosenAnswer->Left() + F->imgChoosenAnswer->Width());
    EXPECT_EQ(F->imgChAnsRight->Top(), F->imgChAnsLeft->Top());
  }
};

TEST_F(ScreenLayoutTest, MinimumSizeKeepsPanelAndRingInPlace) {
  Settings()->Width = 1024;  // below the minimum: the window is held at 1280 x 720
  Settings()->Height = 600;
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(F->Width(), 1280);
  EXPECT_EQ(F->Height(), 720);
  EXPECT_EQ(F->imgQuestion->Top(), F->ClientHeight() - 219 - 50);
  // Rounding is allowed for: with an odd width such as 1279, Left is 211, and 211 * 2 + 856 + 1 =
  // 1279.
  EXPECT_EQ(F->imgQuestion->Left() * 2 + 856 + (F->ClientWidth() % 2), F->ClientWidth());
  ExpectLayout();
}

TEST_F(ScreenLayoutTest, FullScreenLayout) {
  Settings()->FullScreen = true;
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(F->ClientWidth(), 1920);
  EXPECT_EQ(F->ClientHeight(), 1080);
  EXPECT_EQ(F->imgQuestion->Top(), 1080 - 219 - 50);
  EXPECT_EQ(F->imgQuestion->Left(), 532);
  EXPECT_EQ(F->imgPlace->Left(), 763);
  EXPECT_EQ(F->imgHatch3->Left(), 763 + 116);
  ExpectLayout();
}

TEST_F(ScreenLayoutTest, ResizeInMidQuestionMovesAnswersAndMarker) {
  ASSERT_TRUE(StartGame());
  ShowQuestionOfRound(4);
  ExpectAnswersUnderPanel(4);

  // State 4 with an answer: the marker follows the chosen answer's badge.
  F->gameState = 4;
  F->chosenAnswer = 3;
  ShowMarkerOn(3);
  // SetBounds resizes the window, and the test expects that resize to re-run the layout.
  F->SetBounds(0, 0, 1700, 950);
  ExpectLayout();
  ExpectAnswersUnderPanel(4);
  ExpectMarkerOn(3);

  // State 5: it follows the right answer.
  F->gameState = 5;
  ShowMarkerOn(F->rightAnswerSlot);
  F->SetBounds(0, 0, 1400, 800);
  ExpectAnswersUnderPanel(4);
  ExpectMarkerOn(F->rightAnswerSlot);

  // A time-out in state 4 has no marker to move.
  F->gameState = 4;
  F->chosenAnswer = -1;
  // With no chosen answer, the marker's place before the resize must be where it stays.
  const int left = F->imgChAnsLeft->Left(), top = F->imgChAnsLeft->Top();
  F->SetBounds(0, 0, 1900, 1000);
  EXPECT_EQ(F->imgChAnsLeft->Left(), left);
  EXPECT_EQ(F->imgChAnsLeft->Top(), top);
  ExpectAnswersUnderPanel(4);
}

TEST_F(ScreenLayoutTest, ResizeWhileShowingFormChangesNothing) {
  ASSERT_TRUE(StartGame());
  const int qLeft = F->imgQuestion->Left(), qTop = F->imgQuestion->Top();
  const int hatchLeft = F->imgHatch1->Left();
  // showingForm is cleared right after the resize so that later steps lay out as usual.
  showingForm = true;
  F->SetBounds(0, 0, 1800, 1000);
  showingForm = false;
  EXPECT_EQ(F->imgQuestion->Left(), qLeft);
  EXPECT_EQ(F->imgQuestion->Top(), qTop);
  EXPECT_EQ(F->imgHatch1->Left(), hatchLeft);
}

TEST_F(ScreenLayoutTest, FinalPutsThePrizeFrameOverTheBorder) {
  ASSERT_TRUE(StartGame());
  // In final stage 2 the prize frame sits 30 px below the border's top; at stage 0 it sits 28 px
  // above the panel.
  F->finalStage = 2;
  F->SetBounds(0, 0, 1500, 900);
  EXPECT_EQ(F->imgTotalPrize->Top(), F->imgBorder->Top() + 30);
  EXPECT_EQ(F->imgTotalPrize->Left(), F->imgQuestion->Left() + 163);
  EXPECT_EQ(F->LabelMoney->Top(), F->imgTotalPrize->Top() + 10);
  EXPECT_EQ(F->LabelMoney->Left(), F->imgTotalPrize->Left() + 9);
  // The answers' rows and every badge still follow the panel in the final.
  currentRound = 5;
  F->SetBounds(0, 0, 1600, 900);
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(F->answerLabels[s]->Top(), F->imgQuestion->Top() + 150 + 25 * (s / 3));
    EXPECT_EQ(numberImages[s]->Top(), F->answerLabels[s]->Top() - 2);
  }
  F->finalStage = 0;
  F->SetBounds(0, 0, 1400, 900);
  EXPECT_EQ(F->imgTotalPrize->Top(), F->imgQuestion->Top() - 28);
}

TEST_F(ScreenLayoutTest, ResizeRewritesPlayerRowsAndKeepsFallenOnesHidden) {
  ASSERT_TRUE(StartGame());
  // After the resize, visibility follows each label as it was. Player 2 is out of the game yet
  // keeps its labels shown, while row 1, hidden by hand, stays hidden.
  F->isPlayerInGame[2] = false;
  F->nameLabels[1]->Hide();
  F->moneyLabels[1]->Hide();
  // money is indexed one above the label rows: money[4] shows in moneyLabels[3].
  F->money[4] = 3000;
  Settings()->PlayerName[3] = QStringLiteral("Новое имя");
  F->SetBounds(0, 0, 1500, 900);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(F->nameLabels[i]->Visible(), i != 1) << i;
    EXPECT_EQ(F->moneyLabels[i]->Visible(), i != 1) << i;
  }
  EXPECT_EQ(F->nameLabels[3]->Caption(), QStringLiteral("Новое имя"));
  EXPECT_EQ(F->moneyLabels[3]->Caption(), QStringLiteral("3000"));
  // A new name takes its own width from the box's left edge...
  const int boxLeft = F->imgPlayers->Left() + 67;
  EXPECT_EQ(F->nameLabels[3]->Left(), boxLeft);
  EXPECT_LT(F->nameLabels[3]->Width(), 201);
  // ...and the same name placed again keeps the 201 px box, centred in it.
  F->SetBounds(0, 0, 1500, 901);
  EXPECT_EQ(F->nameLabels[3]->Left(), boxLeft);
  EXPECT_EQ(F->nameLabels[3]->Width(), 201);
  EXPECT_EQ(F->nameLabels[3]->Height(), 20);
  EXPECT_EQ(F->nameLabels[3]->Alignment(), taCenter);
}

TEST_F(ScreenLayoutTest, ResizeResetsTheLeverPicture) {
  ASSERT_TRUE(StartGame());
  boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
  F->imgLiver->Picture()->Assign(gfx->Lever(7));
  F->SetBounds(0, 0, 1500, 900);
  // The pictures are compared by image, so any resize must put back frame 0 whatever frame was
  // shown.
  EXPECT_EQ(F->imgLiver->Picture()->Image(), gfx->Lever(0)->Image());
}

TEST(FormatIntTest, DecimalText) {
  // Plain decimal text, with no group separators.
  EXPECT_EQ(FormatInt(0), QStringLiteral("0"));
  EXPECT_EQ(FormatInt(-1000), QStringLiteral("-1000"));
  EXPECT_EQ(FormatInt(1000000), QStringLiteral("1000000"));
}

}  // namespace
