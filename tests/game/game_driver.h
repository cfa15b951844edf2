#pragma once
// Helpers for tests that play the show on the game screen: what a whole game and the final
// look like from outside, the timers that drive the show, and a record of how the final went.
#include "support/GameFixture.h"

#include "game/GameState.h"
#include "game/Hatches.h"
#include "game/MainForm.h"
#include "game/PlayerBrain.h"
#include "core/Base.h"

#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

namespace vqtest {

// Every timer that moves the show on (the animations that run out by themselves and the pulse,
// which runs until the window is hidden, are not among them).
inline std::vector<TTimer*> ShowTimers() {
  return {F->tmrWaiting, F->tmrWaitingFinal, F->tmrTime,  F->tmrMoney,
          F->tmrRotator, F->tmrDecided,      F->tmrFinalAnimateChosenHatch};
}

inline bool AnyShowTimerRunning() {
  for (TTimer* t : ShowTimers())
    if (t->Enabled()) return true;
  return false;
}

// The names of the game window's timers that run, the animations' too.
inline std::vector<std::string> RunningGameTimers() {
  std::vector<std::string> names;
  for (int i = 0; i < F->ComponentCount(); ++i)
    if (auto* t = dynamic_cast<TTimer*>(F->Components(i)); t && t->Enabled()) names.push_back(t->Name().toStdString());
  return names;
}

// The show has ended: the final's closing step has parked the machine.
inline bool FinalEnded() {
  return F->finalStage > 0 && F->gameState == 12 && !F->tmrWaitingFinal->Enabled() &&
         !F->tmrWaiting->Enabled();
}

// A question of the given length made of real words, as a base holds them.
inline QString QuestionOfLength(int length) {
  const QString words = QStringLiteral(
      "Какой из перечисленных ниже городов дольше всех остальных оставался столицей великого "
      "княжества, прежде чем государь перенёс свой двор на север, к берегам полноводной реки, "
      "где через много лет вырос новый торговый порт с каменными набережными и мостами? ");
  QString text;
  while (text.size() < length) text += words;
  text.truncate(length - 1);
  return text + QLatin1Char('?');
}

// An answer label shows a text (at program start the empty labels are visible).
inline bool ShowsText(const TLabel& label) { return label.Visible() && !label.Caption().isEmpty(); }

// The TV's question bar holds nothing: no question, answer, badge, chosen-answer frame or viewer
// block, and the bar has its plain picture.
inline void ExpectEmptyTvBar() {
  TfTVScreen* tv = fTVScreen;
  for (TControl* c : std::initializer_list<TControl*>{tv->LabelQuestion, tv->imgChosenAnswerLeft,
                                                      tv->imgChosenAnswerFill, tv->imgChosenAnswerRight,
                                                      tv->imgInteractivePulse, tv->imgInteractivePulseBar,
                                                      tv->lblInteractiveAnswersCount, tv->lblInteractiveInfo})
    EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
  for (int s = 0; s < 5; ++s) {
    EXPECT_FALSE(tv->AnswerLabel(s)->Visible()) << "answer " << s + 1;
    EXPECT_FALSE(tv->AnswerBadge(s)->Visible()) << "badge " << s + 1;
  }
  EXPECT_TRUE(tv->imgQuestionBar->Picture()->Image() == tv->__imgQNormal->Picture()->Image());
}

// The board every new game starts from, before its opening spin: nothing of an earlier game
// shows or runs, and the players, names and levels are the settings' ones. The TV screen is on
// the air only when the host has put it there.
inline void ExpectFreshGame(const TSettings& settings, bool tvOnAir = false) {
  EXPECT_TRUE(F->Visible());
  EXPECT_EQ(F->gameState, 0);
  EXPECT_EQ(currentRound, -1);
  EXPECT_EQ(currentHatch, 0);
  EXPECT_EQ(F->tick, 0);
  EXPECT_EQ(F->finalStage, 0);
  EXPECT_EQ(leader, -1);
  EXPECT_EQ(F->mechanismOperator, -1);
  EXPECT_TRUE(firstQuestion);
  EXPECT_EQ(mechanismPhase, 0);
  EXPECT_FALSE(AnyShowTimerRunning());
  EXPECT_TRUE(F->tmrPulseAnimation->Enabled());
  EXPECT_TRUE(F->tmrSplash->Enabled());
  EXPECT_TRUE(F->imgSplash->Visible());
  EXPECT_FALSE(F->isPlayerInGame[0]);
  for (int p = 1; p <= 5; ++p) {
    EXPECT_TRUE(F->isPlayerInGame[p]) << p;
    EXPECT_EQ(F->money[p], 0) << p;
    EXPECT_TRUE(F->nameLabels[p - 1]->Visible());
    EXPECT_TRUE(F->moneyLabels[p - 1]->Visible());
    EXPECT_TRUE(playerImages[p - 1]->Visible());
    EXPECT_EQ(F->moneyLabels[p - 1]->Caption(), QStringLiteral("0"));
    EXPECT_EQ(F->nameLabels[p - 1]->Caption(), settings.PlayerName[p - 1]);
    EXPECT_EQ(fTVScreen->nameLabels[p - 1]->Caption(), settings.PlayerName[p - 1]);
    EXPECT_EQ(brains[p - 1].firstChance, firstChanceByLevel[settings.PlayerType[p - 1]]);
    EXPECT_EQ(brains[p - 1].secondChance, secondChanceByLevel[settings.PlayerType[p - 1]]);
  }
  EXPECT_EQ(questionsPerRound, (boost::array<int, 4>{{8, 7, 7, 4}}));
  for (LightColorsEnum light : lights) EXPECT_EQ(light, LightColorsEnum::Base);
  EXPECT_TRUE(F->btnMechStart->Enabled());
  EXPECT_FALSE(F->btnMechStop->Enabled());
  EXPECT_TRUE(F->imgLiver->Enabled());
  for (TControl* c : std::initializer_list<TControl*>{F->imgQuestion, F->LabelQuestion, F->edFinalAnswer,
                                                      F->imgContGame, F->imgTakeAMoney, F->imgChoosenAnswer,
                                                      F->lblRightAnswer, F->imgTimer, F->imgTotalPrize})
    EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
  for (const auto& label : F->answerLabels) EXPECT_FALSE(ShowsText(*label)) << label->Caption().toStdString();
  EXPECT_EQ(F->tmrRotator->Interval(), rotatorInterval);
  EXPECT_EQ(F->Constraints().MinWidth, 1280);
  EXPECT_EQ(F->Constraints().MinHeight, 720);
  EXPECT_EQ(fTVScreen->Visible(), tvOnAir);
}

// How a final ended.
enum class FinalEnding { None, TookTheMoney, Fell, SavedAtStageThree, WonStageThree };

inline const char* EndingName(FinalEnding e) {
  switch (e) {
    case FinalEnding::TookTheMoney: return "took the money";
    case FinalEnding::Fell: return "fell";
    case FinalEnding::SavedAtStageThree: return "saved at stage 3";
    case FinalEnding::WonStageThree: return "won stage 3";
    default: return "none";
  }
}

// Watches the final from outside: the stages' results, the choices, the ending and the length of
// each prize count. Attach wraps the handlers of the final's timer and of the money timer, so
// every step of the final is seen; the record must outlive the game.
class FinalRecord {
public:
  void Attach() {
    auto machine = F->tmrWaitingFinal->OnTimer;
    F->tmrWaitingFinal->OnTimer = [this, machine](TObject* sender) {
      Observe();
      machine(sender);
      Observe();
    };
    auto inner = F->tmrMoney->OnTimer;
    F->tmrMoney->OnTimer = [this, inner](TObject* sender) {
      if (F->finalStage > 0 && F->gameState == 24) ++currentCount_;
      inner(sender);
      if (!F->tmrMoney->Enabled() && currentCount_ > 0) {
        prizeCounts.push_back(currentCount_);
        currentCount_ = 0;
      }
    };
  }

  // Notes a change of state since the last look (also callable between events).
  void Observe() {
    const int state = F->gameState;
    if (state == last_) return;
    if (last_ == 24 && state == 20) ++wentOn;
    if (last_ == 26 && state == 20) ++savedAndRepeated;
    if (last_ == 23 && state == 24) stagesWon.push_back(F->finalStage);
    if (last_ == 23 && state == 25) stagesLost.push_back(F->finalStage);
    if (last_ == 24 && state == 28) ending = F->finalStage < 3 ? FinalEnding::TookTheMoney : FinalEnding::WonStageThree;
    if (last_ == 25 && state == 27) ending = FinalEnding::Fell;
    if (last_ == 26 && state == 28) ending = FinalEnding::SavedAtStageThree;
    if (state == 21 && moneyBefore < 0) moneyBefore = F->money[finalist + 1];
    if (state == 21 && lastStage_ != F->finalStage) {
      lastStage_ = F->finalStage;
      drawnAtStage.push_back(DrawnCount());
    }
    last_ = state;
  }

  static int DrawnCount() {
    int n = 0;
    for (bool b : openHatches) n += b ? 1 : 0;
    return n;
  }

  FinalEnding ending = FinalEnding::None;
  int moneyBefore = -1;  // the finalist's money from the main game
  int wentOn = 0;
  int savedAndRepeated = 0;
  std::vector<int> stagesWon, stagesLost, prizeCounts, drawnAtStage;

private:
  int last_ = -1;
  int lastStage_ = 0;
  int currentCount_ = 0;
};

// The finalist's money at the end is the main game's plus what the ending adds: going on gave
// every prize back, and the million of a saved stage 3 is shown, not counted in.
inline void ExpectMoneyOfEnding(const FinalRecord& record) {
  const int prizes[] = {0, 50000, 100000, 1000000};
  const int before = record.moneyBefore;
  ASSERT_GE(before, 0);
  const int money = F->money[finalist + 1];
  switch (record.ending) {
    case FinalEnding::TookTheMoney:
      EXPECT_EQ(money, before + prizes[F->finalStage]);
      EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(money));
      break;
    case FinalEnding::WonStageThree:
      EXPECT_EQ(money, before + 1000000);
      EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(money));
      break;
    case FinalEnding::Fell:
      EXPECT_EQ(money, before);
      EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(money));
      break;
    case FinalEnding::SavedAtStageThree:
      EXPECT_EQ(money, before);
      EXPECT_EQ(F->LabelMoney->Caption(), FormatInt(money + 1000000));
      break;
    default:
      ADD_FAILURE() << "the final did not end";
  }
}

// The final played from a board set up as the round change after round 4 leaves it: the
// finalist alone in the game with the money of the main game, state 20 at tick 0.
class FinalBoardTest : public GameTest {
protected:
  // hatch 1..5; the others are out of the game. The game-start splash has run out first.
  void EnterFinal(int hatch, int moneyBefore) {
    ASSERT_TRUE(StartGame());
    Advance(5000);
    for (int h = 1; h <= 5; ++h) {
      const bool in = h == hatch;
      F->isPlayerInGame[h] = in;
      F->money[h] = in ? moneyBefore : 0;
      F->nameLabels[h - 1]->SetVisible(in);
      F->moneyLabels[h - 1]->SetVisible(in);
      playerImages[h - 1]->SetVisible(in);
    }
    F->moneyLabels[hatch - 1]->SetCaption(FormatInt(moneyBefore));
    leader = hatch % 5;  // whoever led round 3; the final forgets him
    currentRound = 5;
    F->imgLiver->SetEnabled(false);
    F->btnMechStart->SetEnabled(false);
    SetLightsExcept(LightColorsEnum::Black, LightColorsEnum::Blue);
    F->gameState = 20;
    F->tick = 0;
    F->tmrWaiting->SetEnabled(false);
    F->tmrWaitingFinal->SetEnabled(true);
  }

  bool ReachLever() {
    return RunUntil([] { return F->gameState == 20 && F->imgLiver->Enabled(); }, 120000);
  }

  // A human finalist starts the mechanism with Space and stops it a second later.
  void SpinAndStop() {
    PressKey(F, VK_SPACE);
    Advance(1200);
    PressKey(F, VK_SPACE);
  }

  // A hatch that the stop has drawn to open (or not).
  static int HatchDrawn(bool drawn) {
    for (int h = 0; h < 6; ++h)
      if (openHatches[h] == drawn) return h;
    return -1;
  }

  static Word DigitKey(int hatch) { return Word(hatchKeys[hatch][0].unicode()); }
  static Word KeypadKey(int hatch) { return Word(hatchKeys[hatch][1].unicode()); }

  bool ReachAnswerBox() { return RunUntil([] { return F->gameState == 22; }, 60000); }

  void TypeAnswer(const QString& text) {
    TypeText(F->edFinalAnswer, text);
    PressKey(F, VK_RETURN);
  }

  static QString RightAnswer() { return F->currentQuestion.answers.value(0); }

  // One stage by a human finalist from the lever to the next waiting point: the continue-or-take
  // choice, the next lever, or the end.
  void PlayStage(bool right, bool placeDrawn) {
    ASSERT_TRUE(ReachLever());
    SpinAndStop();
    ASSERT_TRUE(awaitingChoice);
    const int place = HatchDrawn(placeDrawn);
    ASSERT_GE(place, 0);
    PressKey(F, DigitKey(place));
    ASSERT_EQ(currentHatch, place);
    ASSERT_TRUE(ReachAnswerBox());
    TypeAnswer(right ? RightAnswer() : QStringLiteral("никто не знает"));
    ASSERT_TRUE(RunUntil([] {
      return FinalEnded() || (F->imgContGame->Visible() && F->imgContGame->Enabled()) ||
             (F->gameState == 20 && F->imgLiver->Enabled());
    }, 120000));
  }

  // Host mode, stage 1 by a human finalist up to the opening of the hatches: his place (drawn or
  // not), the host's "ВРЕМЯ!", the host's "Неверный ответ!" on the empty box; the machine then
  // waits in state 25 for the host's next action. Returns the place.
  int ReachHostOpening(int hatch, bool placeDrawn) {
    Settings()->HostMode = true;
    EnterFinal(hatch, 3000);
    EXPECT_TRUE(ReachLever());
    SpinAndStop();
    const int place = HatchDrawn(placeDrawn);
    PressKey(F, DigitKey(place));
    EXPECT_TRUE(RunUntil([] { return F->gameState == 21 && !F->tmrWaitingFinal->Enabled(); }, 60000));
    F->NextAction();
    EXPECT_TRUE(RunUntil([] { return F->gameState == 22; }, 5000));
    F->FinishFinalAnswer();
    EXPECT_TRUE(RunUntil([] { return F->gameState == 25 && !F->tmrWaitingFinal->Enabled(); }, 5000));
    return place;
  }

  // After the end: nothing runs and nothing changes any more.
  void ExpectParked() {
    EXPECT_TRUE(FinalEnded());
    EXPECT_FALSE(AnyShowTimerRunning());
    const QString shown = F->LabelMoney->Caption();
    const auto money = F->money;
    Advance(60000);
    EXPECT_EQ(F->gameState, 12);
    EXPECT_EQ(F->LabelMoney->Caption(), shown);
    EXPECT_EQ(F->money, money);
    EXPECT_FALSE(AnyShowTimerRunning());
  }
};

}  // namespace vqtest
