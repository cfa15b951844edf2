// Games left at every kind of waiting point, each followed at once by a whole new game.
//
// All of it is one test on purpose: CTest runs every test in a process of its own, where the
// show's module-level state starts from its program-start values, so a value that a left game
// wrongly keeps would never reach another game there. A player plays game after game in one run;
// so does this test, without putting anything back between the games.
#include "game_driver.h"
#include "rounds_show.h"

#include "core/Gfxcache.h"
#include "host/host_console_view.h"
#include "makebase/BaseWriter.h"

#include <QStringList>
#include <algorithm>

namespace {

using roundstest::MoneyLedger;

// Where a game is left: the game is brought there, then closed.
enum class WaitingPoint {
  OpeningSpinRunning,
  OpeningSpinLanding,
  AskersChoice,
  ComputersDecision,
  AnswerWindow,
  MoneyCount,
  TieAskerSpin,
  TieAskerSpinLanding,
  FinalChoice,
};

const struct {
  WaitingPoint point;
  const char* name;
  boost::array<int, 5> types;  // the players of the game that is left
} kWaitingPoints[] = {
    {WaitingPoint::OpeningSpinRunning, "the opening spin running", {{5, 5, 5, 5, 5}}},
    {WaitingPoint::OpeningSpinLanding, "the opening spin's landing", {{5, 5, 5, 5, 5}}},
    {WaitingPoint::AskersChoice, "a human asker's choice", {{0, 0, 0, 0, 0}}},
    {WaitingPoint::ComputersDecision, "a computer's pull of the lever", {{1, 1, 1, 1, 1}}},
    {WaitingPoint::AnswerWindow, "the answer window", {{2, 2, 2, 2, 2}}},
    {WaitingPoint::MoneyCount, "a money count", {{3, 3, 3, 3, 3}}},
    {WaitingPoint::TieAskerSpin, "a tie's asker spin", {{5, 5, 5, 5, 5}}},
    {WaitingPoint::TieAskerSpinLanding, "a tie's asker spin landing", {{5, 5, 5, 5, 5}}},
    {WaitingPoint::FinalChoice, "the final's go-on-or-take choice", {{5, 5, 5, 5, 5}}},
};

class CarryOverTest : public roundstest::ShowTest {
protected:
  void SetUp() override {
    ShowTest::SetUp();
    if (HasFatalFailure()) return;
    // A base whose round-r questions have exactly r + 1 answers, so every question shows all of
    // its answers, and a question of another round gives itself away.
    QVector<makebase::Record> records;
    for (int round = 1; round <= 4; ++round) {
      for (int q = 0; q < 12; ++q) {
        const int right = q % (round + 1);
        makebase::Record r = Question(round, -1, QStringLiteral("Вопрос %1-%2").arg(round).arg(q), {}, right);
        for (int a = 0; a <= round; ++a) r.answers.append(QStringLiteral("ответ %1-%2-%3").arg(round).arg(q).arg(a));
        records.append(r);
      }
    }
    for (int stage = 1; stage <= 3; ++stage)
      for (int q = 0; q < 4; ++q)
        records.append(Question(5, stage, QStringLiteral("Финал %1-%2").arg(stage).arg(q),
                                {QStringLiteral("финал%1%2").arg(stage).arg(q)}, 0));
    WriteBase(QStringLiteral("carry.dat"), records);
    UseBase(QStringLiteral("carry.dat"));
  }

  bool tvOnAir = false;  // the host has put the TV on the air

  // "Новая игра": the menu hides itself and the game screen shows a new game.
  void NewGame(const boost::array<int, 5>& types) {
    Settings()->PlayerType = types;
    Menu()->Hide();
    ASSERT_TRUE(StartGame());
    lastState = F->gameState;
  }

  // The opening spin worked by a person, up to its landing.
  void OpenGame(const boost::array<int, 5>& types) {
    NewGame(types);
    Spin(1200);
    ASSERT_TRUE(RunUntil([] { return F->gameState == 0 && currentRound >= 1; }, 60000));
  }

  void Reach(WaitingPoint point, const boost::array<int, 5>& types) {
    const std::int64_t hour = 3600 * 1000;
    switch (point) {
      case WaitingPoint::OpeningSpinRunning:
        NewGame(types);
        Pull();
        Advance(700);
        ASSERT_EQ(mechanismPhase, 1);
        break;
      case WaitingPoint::OpeningSpinLanding:
        NewGame(types);
        Spin(1500);
        Advance(200);
        ASSERT_EQ(currentRound, 0) << "the light is still slowing down";
        ASSERT_TRUE(F->tmrRotator->Enabled());
        break;
      case WaitingPoint::AskersChoice:
        OpenGame(types);
        ASSERT_TRUE(RunUntil([] { return F->gameState == 1 && awaitingChoice && !F->tmrWaiting->Enabled(); }, 60000));
        break;
      case WaitingPoint::ComputersDecision:
        OpenGame(types);
        ASSERT_TRUE(PlayUntil([] { return F->tmrDecided->Enabled() && actingBrain >= 0 && F->gameState == 5; }, hour));
        break;
      case WaitingPoint::AnswerWindow:
        OpenGame(types);
        ASSERT_TRUE(PlayUntil([] { return F->gameState == 3 && F->isPlayerInGame[0]; }, hour));
        break;
      case WaitingPoint::MoneyCount:
        OpenGame(types);
        ASSERT_TRUE(PlayUntil([] { return F->gameState == 5 && F->tmrMoney->Enabled(); }, hour));
        break;
      case WaitingPoint::TieAskerSpin:
      case WaitingPoint::TieAskerSpinLanding:
        OpenGame(types);
        // Round 1 is over; everyone left holds the same money, so round 2 opens with a tie.
        ASSERT_TRUE(PlayUntil([] { return F->gameState == 10 && currentRound == 1 && F->tick < 9; }, hour));
        for (int p = 1; p <= 5; ++p) {
          if (!F->isPlayerInGame[p]) continue;
          F->money[p] = 4000;
          F->moneyLabels[p - 1]->SetCaption(FormatInt(4000));
        }
        ASSERT_TRUE(RunUntil(TieSpinWaiting, 60000));
        ASSERT_EQ(savedRound, 2);
        if (point == WaitingPoint::TieAskerSpinLanding) {
          Spin(1500);
          ASSERT_EQ(currentRound, 0);
          ASSERT_TRUE(F->tmrRotator->Enabled());
        }
        break;
      case WaitingPoint::FinalChoice:
        OpenGame(types);
        ASSERT_TRUE(PlayUntil([] { return F->imgContGame->Visible(); }, hour));
        break;
    }
  }

  // The question on the board when an answer has been given: its own round's, all its answers
  // shown once each and nothing else, the right one where the verdict looks for it, and the
  // verdict the one the given answer's text deserves.
  void ExpectAnswerJudgedRight() {
    const int r = currentRound;
    const BaseQuestion& q = F->currentQuestion;
    EXPECT_EQ(q.round, r) << "a question of another round";
    QStringList shown;
    int visible = 0;
    for (int s = 0; s < 5; ++s) {
      if (!vqtest::ShowsText(*F->answerLabels[s])) continue;
      ++visible;
      shown << F->answerLabels[s]->Caption();
    }
    EXPECT_EQ(visible, r + 1) << "round " << r << " shows " << r + 1 << " answers";
    QStringList expected(q.answers.begin(), q.answers.end());
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected);
    ASSERT_TRUE(q.rightAnswerIndex >= 0 && q.rightAnswerIndex < q.answers.size());
    const QString right = q.answers[q.rightAnswerIndex];
    EXPECT_EQ(F->answerLabels[F->rightAnswerSlot]->Caption(), right);
    const bool given = F->chosenAnswer >= 0 && F->chosenAnswer <= r;
    const bool deserved = given && F->answerLabels[F->chosenAnswer]->Caption() == right;
    EXPECT_EQ(F->chosenAnswer == F->rightAnswerSlot, deserved);
  }

  // A whole game of five computers of level 5: they always answer right, so nobody falls and
  // every round asks all of its questions; the final is played to its end.
  void PlayWholeFirstGame() {
    NewGame({{5, 5, 5, 5, 5}});
    vqtest::ExpectFreshGame(*Settings(), tvOnAir);
    MoneyLedger ledger;
    boost::array<int, 5> asked = {};
    onTransition = [&](const Transition& tr) {
      ledger.OnTransition(tr);
      if (tr.second == 1 && currentRound >= 1 && currentRound <= 4) ++asked[currentRound];
      if (tr.first == 3 && tr.second == 4) ExpectAnswerJudgedRight();
    };
    struct Detach {
      std::function<void(const Transition&)>& hook;
      ~Detach() { hook = nullptr; }
    } detach{onTransition};
    Spin(1200);
    ASSERT_TRUE(RunUntil([] { return F->gameState == 0 && currentRound >= 1; }, 60000));
    EXPECT_EQ(currentRound, 1) << "the opening spin lands in round 1";
    EXPECT_EQ(questionsLeft, 8);
    ASSERT_TRUE(PlayUntil(vqtest::FinalEnded, 3600 * 1000)) << "state " << F->gameState;
    EXPECT_EQ(asked, (boost::array<int, 5>{{0, 8, 7, 7, 4}}));
    EXPECT_TRUE(ledger.bonusChecked);
    EXPECT_EQ(ledger.rightAnswers, 26);
    EXPECT_EQ(ledger.suddenDeaths, 4);
    EXPECT_EQ(ledger.falls + ledger.saves, 0);
    EXPECT_EQ(negativeMoney, 0);
    for (const Transition& tr : transitions) {
      if (tr.first < 20 && tr.second < 20) {
        EXPECT_TRUE(roundstest::AllowedTransitions().count(tr)) << tr.first << " -> " << tr.second;
      }
    }
  }
};

TEST_F(CarryOverTest, EveryGameAfterALeftOneIsAFirstGame) {
  {
    SCOPED_TRACE("the run's first game");
    PlayWholeFirstGame();
    LeaveGame();
  }
  for (const auto& w : kWaitingPoints) {
    SCOPED_TRACE(std::string("after leaving at ") + w.name);
    transitions.clear();
    Reach(w.point, w.types);
    ASSERT_FALSE(HasFatalFailure());
    LeaveGame();
    ASSERT_FALSE(F->Visible());
    PlayWholeFirstGame();
    if (HasFatalFailure()) return;
    LeaveGame();
  }
  EXPECT_TRUE(HandledExceptions().empty()) << HandledExceptions().front().toStdString();
  EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("ShowMessage")).empty());
}

// What the audience and the host see of a game once it is over: on the TV no question, answer,
// badge, frame or viewer block and every card at 0; on the console no question, answer or note,
// and the first round with its count.
void ExpectNothingOfTheLastGame(const char* when) {
  SCOPED_TRACE(when);
  TfTVScreen* tv = fTVScreen;
  vqtest::ExpectEmptyTvBar();
  for (int s = 0; s < 5; ++s) EXPECT_EQ(tv->moneyLabels[s]->Caption(), "0") << "player " << s + 1;
  EXPECT_TRUE(tv->imgPlayers->Picture()->Image() == tv->__imgLayoutRound1->Picture()->Image());
  EXPECT_FALSE(tv->labelTimerQ->Visible()) << "no clock of a duel that is over";
  EXPECT_TRUE(hosttest::C().lblQuestionText->Caption().isEmpty());
  for (TLabel* l : hosttest::AnswerTexts()) {
    EXPECT_TRUE(l->Caption().isEmpty()) << l->Caption().toStdString();
    EXPECT_FALSE(l->Enabled());
  }
  EXPECT_FALSE(hosttest::C().lblQuestionComment->Visible());
  EXPECT_EQ(hosttest::C().pnlInteractiveAnswersCount->Caption(), "0");
}

// The TV on the air through several games of one run, as a stream keeps it.
TEST_F(CarryOverTest, NextGameShowsNothingOfTheLastOneAndKeepsTheTvOnTheAir) {
  Settings()->twitchInteractiveEnabled = true;
  TfTVScreen* tv = fTVScreen;
  hosttest::C().btnToggleTVScreen->Click();  // the host puts the TV on the air
  ASSERT_TRUE(tv->Visible());
  tvOnAir = true;

  // A game left with its first question answered: question, answers, badges, frame and viewer
  // block all on the TV.
  OpenGame({{3, 3, 3, 3, 3}});
  ASSERT_TRUE(PlayUntil([tv] { return tv->imgChosenAnswerLeft->Visible(); }, 3600 * 1000));
  ASSERT_TRUE(tv->LabelQuestion->Visible() && tv->answerBadges[0]->Visible() && tv->lblInteractiveInfo->Visible() &&
              tv->labelTimerQ->Visible());
  ASSERT_FALSE(hosttest::C().lblQuestionText->Caption().isEmpty());
  LeaveGame();
  EXPECT_TRUE(tv->Visible());
  ExpectNothingOfTheLastGame("after leaving");

  NewGame({{3, 3, 3, 3, 3}});
  EXPECT_TRUE(tv->Visible()) << "a new game keeps the TV on the air";
  ExpectNothingOfTheLastGame("at the new game");
  EXPECT_EQ(hosttest::HighlightedRound(), 1);
  EXPECT_EQ(hosttest::C().lblQuestionRemain->Caption(), "8");
  // Shown again by the host before the opening spin, it brings nothing back.
  hosttest::C().btnToggleTVScreen->Click();
  hosttest::C().btnToggleTVScreen->Click();
  ASSERT_TRUE(tv->Visible());
  ExpectNothingOfTheLastGame("shown again before the opening spin");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(tv->moneyLabels[i]->Visible()) << "the round-1 cards, player " << i + 1;

  // A game played to its end leaves nothing behind either.
  LeaveGame();
  PlayWholeFirstGame();
  ASSERT_TRUE(vqtest::FinalEnded());
  // Its end shows only the prize won, on the TV as on the game screen.
  vqtest::ExpectEmptyTvBar();
  EXPECT_EQ(hosttest::HighlightedRound(), 5);
  LeaveGame();
  NewGame({{5, 5, 5, 5, 5}});
  EXPECT_TRUE(tv->Visible());
  ExpectNothingOfTheLastGame("after a finished game");
  EXPECT_EQ(hosttest::HighlightedRound(), 1);

  // A TV taken off the air stays off across games.
  hosttest::C().btnToggleTVScreen->Click();
  LeaveGame();
  NewGame({{5, 5, 5, 5, 5}});
  EXPECT_FALSE(tv->Visible());
  EXPECT_TRUE(HandledExceptions().empty());
}

// In host mode the console's hint says what the show waits for: nothing once the game is left
// (however it was left), the opening spin at a new game.
TEST_F(CarryOverTest, HostsHintIsTheCurrentGamesOnly) {
  Settings()->HostMode = true;
  const QString spin =
      QStringLiteral("Нажмите \"Пробел\" в окне с игрой для того, чтобы привести в действие механизм.");
  NewGame({{3, 3, 3, 3, 3}});
  EXPECT_EQ(hosttest::Hint(), spin);
  // To the first question's answers, waiting for "ВРЕМЯ!".
  Spin(1200);
  for (int step = 0; step < 50 && !hosttest::C().btnTime->Enabled(); ++step) {
    ASSERT_TRUE(RunUntil([this] { return !ShowTimerRunning() || hosttest::C().btnTime->Enabled(); }, 600000));
    if (hosttest::C().btnTime->Enabled()) break;
    if (F->gameState == 1 && awaitingChoice) {
      for (int h = 5; h >= 1; --h)
        if (h != currentHatch && F->isPlayerInGame[h]) {
          F->HatchClick(hatchImages[size_t(h)]);
          break;
        }
    } else {
      F->NextAction();
    }
  }
  ASSERT_TRUE(hosttest::C().btnTime->Enabled());
  ASSERT_TRUE(hosttest::Hint().contains(QStringLiteral("ВРЕМЯ!")));
  LeaveGame();
  EXPECT_FALSE(hosttest::C().btnTime->Enabled());
  EXPECT_EQ(hosttest::Hint(), QString()) << "nothing to press in a game that is over";
  ExpectNothingOfTheLastGame("after leaving in host mode");
  NewGame({{3, 3, 3, 3, 3}});
  EXPECT_EQ(hosttest::Hint(), spin);
  // F10 shows the console with the hint as the show left it.
  hosttest::C().sbHostHints->SetSimpleText(QStringLiteral("Ожидаем выбора игрока."));
  vqtest::PressKey(F, VK_F10);
  EXPECT_TRUE(hosttest::C().Visible());
  EXPECT_EQ(hosttest::Hint(), QStringLiteral("Ожидаем выбора игрока."));
}

}  // namespace
