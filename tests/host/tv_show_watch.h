#pragma once
// A watcher of the TV screen through a show: it wraps the show's timers and checks, at every new
// question, at the laid-out answers, at the verdict and on every tick of the clock, that the TV
// screen shows what the game screen shows; it saves pictures of the moments worth showing.
#include "game/game_driver.h"

#include "core/Gfxcache.h"
#include "game/Gamelogic.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace tvtest {

class TVShowTest : public vqtest::GameTest {
protected:
  TfTVScreen* TV() const { return fTVScreen; }

  static int PlayersInGame() {
    int n = 0;
    for (int p = 1; p <= 5; ++p) n += F->isPlayerInGame[size_t(p)] ? 1 : 0;
    return n;
  }

  // Every TV money label says what the game screen's says.
  void ExpectMoneyAsOnTheGameScreen(const char* when) {
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(TV()->moneyLabels[i]->Caption(), F->moneyLabels[i]->Caption())
          << when << ", player " << i + 1 << ", question " << questions_;
  }

  // The round's layout (or the final's) seats exactly the players still in the game.
  void ExpectLayoutOfThePlayersLeft() {
    const int layout = F->finalStage > 0 ? 5 : currentRound;
    ASSERT_GE(layout, 1);
    ASSERT_LE(layout, 5);
    EXPECT_EQ(PlayersInGame(), layout == 5 ? 1 : 6 - layout) << "question " << questions_;
    const int widths[] = {0, 236, 308, 412, 624, 665};
    TImage* cards[] = {nullptr, TV()->__imgLayoutRound1, TV()->__imgLayoutRound2, TV()->__imgLayoutRound3,
                       TV()->__imgLayoutRoundDuel, TV()->__imgLayoutRoundFinal};
    int lastLeft = -1;
    for (int i = 0; i < 5; ++i) {
      TLabel* money = TV()->moneyLabels[i].get();
      const bool in = F->isPlayerInGame[size_t(i) + 1];
      EXPECT_EQ(money->Visible(), in) << "player " << i + 1 << ", layout " << layout;
      EXPECT_EQ(TV()->nameLabels[i]->Visible(), in) << "player " << i + 1;
      if (!in) continue;
      EXPECT_EQ(money->Width(), widths[layout]) << "player " << i + 1 << ", layout " << layout;
      EXPECT_GT(money->Left(), lastLeft) << "the seats follow the player order";
      lastLeft = money->Left();
    }
    EXPECT_EQ(TV()->imgTimerBar->Visible(), layout == 4);
    EXPECT_TRUE(TV()->imgPlayers->Picture()->Image() == cards[layout]->Picture()->Image());
  }

  // The answers as the game screen shows them, each with its badge, in a row centred on the bar.
  void ExpectAnswersLaidOut() {
    for (int s = 0; s < 5; ++s) {
      TLabel* answer = TV()->answerLabels[s].get();
      const bool shown = s <= currentRound;
      EXPECT_EQ(answer->Visible(), shown) << "slot " << s;
      EXPECT_EQ(TV()->answerBadges[s]->Visible(), shown) << "slot " << s;
      if (!shown) continue;
      EXPECT_EQ(answer->Caption(), F->answerLabels[s]->Caption());
      EXPECT_EQ(TV()->answerBadges[s]->Left(), answer->Left() - 45);
      // On its badge's line: their middles within a pixel.
      const TImage* badge = TV()->answerBadges[s].get();
      EXPECT_LE(std::abs(answer->Top() * 2 + answer->Height() - badge->Top() * 2 - badge->Height()), 2);
    }
    // The first row is centred on the bar within a pixel.
    const int lastOfRow = currentRound == 4 ? 2 : 1;
    const int left = TV()->answerLabels[0]->Left();
    const int right = TV()->answerLabels[lastOfRow]->Left() + TV()->answerLabels[lastOfRow]->Width();
    const int barCentre = TV()->imgQuestionBar->Left() + TV()->imgQuestionBar->Width() / 2;
    if (currentRound == 1 || currentRound == 4) {
      EXPECT_LE(std::abs((left + right) / 2 - barCentre), 1);
    }
    EXPECT_EQ(TV()->lblInteractiveInfo->Visible(), Settings()->twitchInteractiveEnabled);
    // Outside round 4 the duel shows only the asker and the answerer.
    if (currentRound < 4) {
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TV()->moneyLabels[i]->Visible(), i == currentHatch - 1 || i == chooseplayer - 1)
            << "player " << i + 1 << " in the duel of " << currentHatch << " and " << chooseplayer;
    }
  }

  void Shot(const char* name) {
    if (!shots_ || !shot_.insert(name).second) return;
    EXPECT_FALSE(vqtest::SaveScreenshot(TV(), QString::fromLatin1(name)).isEmpty());
  }

  // Watches the show through its timers: a check at every new question, at the laid-out answers,
  // at the verdict and on every tick of the clock; pictures at the moments worth showing.
  void Watch() {
    auto rounds = F->tmrWaiting->OnTimer;
    F->tmrWaiting->OnTimer = [this, rounds](TObject* sender) {
      const int state = F->gameState, tick = F->tick + 1;
      rounds(sender);
      AfterStep(state, tick);
    };
    auto final = F->tmrWaitingFinal->OnTimer;
    F->tmrWaitingFinal->OnTimer = [this, final](TObject* sender) {
      final(sender);
      AfterStep(-1, -1);
    };
    // The steps that put a question away outside the two machines: the end of a money count and
    // a computer player's decision.
    for (TTimer* timer : {F->tmrMoney, F->tmrDecided}) {
      auto step = timer->OnTimer;
      timer->OnTimer = [this, step](TObject* sender) {
        const int state = F->gameState;
        step(sender);
        ExpectBarAsOnTheGameScreen(state);
      };
    }
    auto clock = F->tmrTime->OnTimer;
    F->tmrTime->OnTimer = [this, clock](TObject* sender) {
      const int state = F->gameState;
      clock(sender);
      ExpectBarAsOnTheGameScreen(state);
      if (secondsLeft >= 0) {
        EXPECT_EQ(TV()->labelTimerQ->Caption(), F->lblTimer->Caption());
        ++clockTicks_;
      }
      if (currentRound == 4 && F->finalStage < 1 && secondsLeft == 14) Shot("tv-round4-clock");
    };
  }

  // Before the answer window opens, a layout that shows the clock shows the answer's full time.
  void ExpectFullTimeBeforeTheWindow(int state) {
    // Round 4's layout comes with its splash (the splash's fifth tick), its first question after.
    const bool roundFourOpening = currentRound == 4 && ((state == 11 && F->tick >= 5) || state == 12);
    const bool beforeWindow = (state >= 1 && state <= 3 && !F->isPlayerInGame[0]) || roundFourOpening;
    if (F->finalStage > 0 || !beforeWindow || !TV()->labelTimerQ->Visible()) return;
    ++fullClocks_;
    EXPECT_EQ(TV()->labelTimerQ->Caption(), "20")
        << "state " << state << ", tick " << F->tick << ", round " << currentRound;
    EXPECT_TRUE(TV()->imgTicker->Picture()->Image() == GfxCache::Instance()->Seconds(20)->Image());
  }

  // The fall that ends a round leaves the cards of the players left, as a sudden death does: the
  // next round's layout, without the fallen player's card or a stopped clock of the duel.
  void ExpectCardsOfThePlayersLeft(int layout) {
    ASSERT_GE(layout, 2);
    ASSERT_LE(layout, 5);
    TImage* cards[] = {nullptr, TV()->__imgLayoutRound1, TV()->__imgLayoutRound2, TV()->__imgLayoutRound3,
                       TV()->__imgLayoutRoundDuel, TV()->__imgLayoutRoundFinal};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(TV()->moneyLabels[i]->Visible(), F->isPlayerInGame[size_t(i) + 1]) << "player " << i + 1;
      EXPECT_EQ(TV()->nameLabels[i]->Visible(), F->isPlayerInGame[size_t(i) + 1]) << "player " << i + 1;
    }
    EXPECT_TRUE(TV()->imgPlayers->Picture()->Image() == cards[layout]->Picture()->Image()) << "layout " << layout;
    EXPECT_EQ(TV()->imgTimerBar->Visible(), layout == 4);
    EXPECT_EQ(TV()->labelTimerQ->Visible(), layout == 4);
    if (layout == 4) {
      EXPECT_EQ(TV()->labelTimerQ->Caption(), "20");
    }
  }

  // The TV holds a question only while the game screen does, and the same one; once the game
  // screen has put it away the bar is empty: between questions, from a round's end to the next
  // question, between the final's stages and after the game's end. Checked after every step of
  // the show; the first step that breaks it is reported for each question.
  void ExpectBarAsOnTheGameScreen(int before) {
    const int now = F->gameState;
    if (F->finalStage < 1 && before == 0 && now == 8) ++endsByQuestions_;
    if (F->finalStage < 1 && before == 7 && now == 13) {
      ++endsByFall_;
      fallLayout_ = currentRound + 1;
      reported_ = false;
    }
    // Until the next round's splash, or the final's start, lays the TV out again.
    if (fallLayout_ > 0 && (now == 12 || (now == 11 && F->tick >= 5) || now >= 20)) fallLayout_ = 0;
    const bool onGameScreen = F->LabelQuestion->Visible();
    if (!onGameScreen) {
      if (vqtest::FinalEnded()) ++endSteps_;
      else if (F->finalStage > 0) ++(F->finalStage >= 2 || now == 24 ? betweenStages_ : finalStartSteps_);
      else if (now == 11 && F->imgSplash->Visible()) ++splashSteps_;
      else if (now == 12) ++openingSteps_;
      else if (now == 0 && questions_ > 0) ++emptiedWithinRound_;
    }
    if (reported_) return;
    SCOPED_TRACE(testing::Message() << "after " << endsByFall_ + endsByQuestions_ << " round ends ("
                                    << endsByFall_ << " by a fall), state " << now << ", tick " << F->tick
                                    << ", round " << currentRound << ", final stage " << F->finalStage
                                    << (vqtest::FinalEnded() ? ", the game over" : ""));
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    const int failuresBefore = result->total_part_count();
    if (onGameScreen) {
      EXPECT_TRUE(TV()->LabelQuestion->Visible());
      EXPECT_EQ(TV()->LabelQuestion->Caption(), F->LabelQuestion->Caption());
    } else {
      vqtest::ExpectEmptyTvBar();
    }
    if (fallLayout_ > 0) {
      ++fallSteps_;
      ExpectCardsOfThePlayersLeft(fallLayout_);
    }
    reported_ = result->total_part_count() > failuresBefore;
  }

  void AfterStep(int state, int tick) {
    ExpectFullTimeBeforeTheWindow(F->gameState);
    if (F->gameState == 11 && F->tick == 6 && currentRound == 4) Shot("tv-round4-splash");
    const QString question = TV()->LabelQuestion->Caption();
    if (TV()->LabelQuestion->Visible() && question != lastQuestion_ && !question.isEmpty()) {
      lastQuestion_ = question;
      ++questions_;
      EXPECT_EQ(question, F->LabelQuestion->Caption());
      ExpectMoneyAsOnTheGameScreen("at a new question");
      ExpectLayoutOfThePlayersLeft();
      if (F->finalStage > 0) Shot("tv-final");
      if (F->finalStage < 1 && currentRound == 2) Shot("tv-round2-cards");
      reported_ = false;
    }
    ExpectBarAsOnTheGameScreen(state);
    if (state == 3 && tick == 7) {
      ++layouts_;
      ExpectAnswersLaidOut();
      if (currentRound == 1 && Settings()->twitchInteractiveEnabled) Shot("tv-round1-viewers");
      if (currentRound == 2) Shot("tv-round2-duel-start");
    }
    if (state == 4 && tick == 2) {
      const bool right = F->chosenAnswer == F->rightAnswerSlot;
      TImage* bar = right ? TV()->__imgQCorrect : TV()->__imgQWrong;
      EXPECT_TRUE(TV()->imgQuestionBar->Picture()->Image() == bar->Picture()->Image());
      EXPECT_EQ(TV()->imgChosenAnswerLeft->Visible(), F->chosenAnswer != -1);
      if (F->chosenAnswer != -1) {
        EXPECT_EQ(TV()->imgChosenAnswerLeft->Left(), TV()->answerBadges[F->chosenAnswer]->Left() - 15);
      }
      if (currentRound == 3 && F->chosenAnswer != -1) Shot("tv-round3-chosen");
      if (!right && F->chosenAnswer != -1) Shot("tv-wrong-bar");
      ++verdicts_;
    }
  }

  // Runs the show until cond holds; only the asker spins need a person, who starts the lights
  // with Space and stops them a little later.
  void RunShow(const std::function<bool()>& cond, int seed) {
    const std::int64_t limit = Time().NowMs() + 3600 * 1000;
    while (!cond()) {
      ASSERT_LT(Time().NowMs(), limit) << "the show did not get there; state " << F->gameState;
      ASSERT_TRUE(HandledExceptions().empty()) << HandledExceptions().front().toStdString();
      RunUntil([&] { return cond() || F->imgLiver->Enabled(); }, 3600 * 1000);
      if (!cond() && F->imgLiver->Enabled()) {
        ASSERT_EQ(currentRound, -1) << "only an asker spin waits for a person";
        vqtest::PressKey(F, VK_SPACE);
        Advance(1000 + 100 * seed);
        vqtest::PressKey(F, VK_SPACE);
      }
    }
  }

  QString lastQuestion_;
  int questions_ = 0, layouts_ = 0, verdicts_ = 0, clockTicks_ = 0, fullClocks_ = 0;
  // Round ends by kind, and the steps without a question on the game screen where the bar was
  // checked: within a round, at the splash and the opening of the next, at the final's start,
  // between its stages and after the game's end; and the steps from a fall to the next splash.
  int endsByFall_ = 0, endsByQuestions_ = 0, emptiedWithinRound_ = 0, splashSteps_ = 0, openingSteps_ = 0,
      finalStartSteps_ = 0, betweenStages_ = 0, endSteps_ = 0, fallSteps_ = 0;
  int fallLayout_ = 0;  // the layout of the players left, from a fall to the next splash
  bool reported_ = false;
  std::set<std::string> shot_;
  bool shots_ = true;  // the pictures of the moments worth showing
};

}  // namespace tvtest
