// The round state machine (one question, from its showing to the money and the lever), the
// host's next action and the computer asker's choice.
#include "core/Audio.h"
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "game/Hatches.h"
#include "game/MainForm.h"
#include "game/PlayerBrain.h"
#include "game/RoundOutcome.h"
#include "host/Uhostmode.h"
#include "host/uTVScreen.h"
#include "platform/Random.h"

namespace {

constexpr int kNoAnswerer = 255;
constexpr int kPaysEveryone = 97;
constexpr int kAnswererChosen = 99;
constexpr int kRoundSeconds = 20;
constexpr TColor kGreen = 0xFF00;
constexpr TColor kRed = 255;

const QString kAwaitChoiceHint =
    QStringLiteral("Ожидаем выбора игрока. Нажмите \"Выбрать ...\", чтобы подтвердить выбор.");

// The game's first question pays 1000 to everyone while the asker chooses.
void StartBonus(TF& f) {
  f.FinishMoneyCount();
  f.money[0] = 1000;
  moneyMode = kPaysEveryone;
  AudioPlay(vqSoundEvent::vq_players);
  f.tmrMoney->SetEnabled(true);
}

void OpenAnswerWindow(TF& f) {
  f.chosenAnswer = 255;
  f.isPlayerInGame[0] = true;
  AudioPlay(vqSoundEvent::vq_20sec);
  f.tmrTime->SetEnabled(true);
}

// State 0: the next question, or the end of the round's questions.
void NextQuestionStep(TF& f) {
  if (f.tick != 5) return;
  HostModeSetRound(currentRound, questionsLeft);
  if (questionsLeft < 1) {
    for (TControl* c : std::initializer_list<TControl*>{f.imgQuestion, f.imgBorder, f.LabelMoney, f.imgPulse,
                                                        f.lblInteractiveAnswersCount})
      c->Hide();
    TVScreenSetRoundLayout(currentRound);
    // The tick runs on, so the leader's spin comes three ticks later.
    f.gameState = 8;
    return;
  }
  answerPool.fill(-1);
  answerOrder.fill(-1);
  f.tmrWaiting->SetEnabled(false);
  // Without a question left the game is being left; nothing more is set up.
  if (!ShowRoundQuestion()) return;
  awaitingChoice = false;
  EnableHatches(false);
  f.btnMechStart->SetEnabled(false);
  secondsLeft = kRoundSeconds;
  f.lblTimer->SetCaption(FormatInt(kRoundSeconds));
  f.tick = 0;
  f.gameState = 1;
  if (firstQuestion) currentRound = 1;
  TVScreenSetRoundLayout(currentRound);
}

void AnswererChosen(TF& f, int hatch) {
  chooseplayer = hatch;
  LightChosenWhite();
  f.gameState = 2;
  f.tmrWaiting->SetEnabled(true);
}

// State 1: the asker chooses who answers.
void ChoiceStep(TF& f) {
  if (f.tick != 3) return;
  f.tmrWaiting->SetEnabled(false);
  // One below state 2's first step, which then runs on the first tick after the choice.
  f.tick = 2;
  if (HostModeOn()) {
    // The host makes every choice, in round 4 too.
    if (firstQuestion) {
      HostModeEnableNextAction();
      HostModeSetHint(QStringLiteral("Нажмите \"Следующее действие\", чтобы начислить по 1 000 каждому."));
    } else {
      awaitingChoice = true;
      HostModeSetHint(kAwaitChoiceHint);
      HostModeEnableSelectPlayers(currentHatch);
    }
    return;
  }
  if (firstQuestion)
    StartBonus(f);
  else
    awaitingChoice = true;

  if (currentRound == 4) {
    EnableHatches(false);
    awaitingChoice = false;
    int other = kNoAnswerer;
    for (int p = 1; p <= 5; ++p)
      if (f.isPlayerInGame[p] && p != currentHatch) other = p;
    AnswererChosen(f, other);
  } else if (currentHatch >= 1 && currentHatch <= 5 && !IsComputer(currentHatch - 1)) {
    EnableWaitingHatches();  // TF::HatchClick goes on
  } else {
    AnswererChosen(f, f.PickAnswerer());
  }
}

// State 2: the duel is set up.
void DuelStep(TF& f) {
  const bool duel = currentRound != 4;
  if (f.tick == 3) {
    if (duel) {
      lightDirection = true;
      AudioPlay(vqSoundEvent::vq_chosen);
    }
    // The bonus may still be counting on a busy machine; the stake shown is the whole sum.
    f.FinishMoneyCount();
    moneyMode = kAnswererChosen;
    f.LabelMoney->SetCaption(f.moneyLabels.at(static_cast<size_t>(chooseplayer - 1))->Caption());
    f.LabelMoney->Show();
    f.imgTotalPrize->Show();
    if (IsComputer(chooseplayer - 1))
      decisionDelay = DrawDelay(Decision::RoundAnswer, PlayerLevel(chooseplayer - 1));
  } else if (f.tick == 4) {
    if (duel) {
      AudioStopMusic(vqSoundEvent::vq_question);
      TVScreenSetDuelLayout(currentHatch - 1, chooseplayer - 1);
    }
  } else if (f.tick == 5) {
    f.tmrWaiting->SetEnabled(false);
    if (duel) {
      SetAllWhite();
      f.tmrLightAnimation->SetEnabled(true);
    }
    f.gameState = 3;
    f.tick = 0;
    f.tmrWaiting->SetEnabled(true);
  }
}

// State 3: the answers appear, then the answer window opens.
void AnswersStep(TF& f) {
  if (f.tick == 7) {
    f.ShuffleAnswers();
    secondsLeft = kRoundSeconds;
    boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
    f.imgPulse->Show();
    f.tmrPulseAnimation->SetEnabled(true);
    f.imgPulseBar->Show();
    if (TSettings::Instance()->twitchInteractiveEnabled) {
      f.lblInteractiveAnswersCount->SetCaption(QStringLiteral("0"));
      f.lblInteractiveAnswersCount->Show();
    }
    f.imgTicker->Show();
    f.imgTimer->Picture()->Assign(gfx->Seconds(kRoundSeconds));
    f.ShowAnswers();
    f.LayoutAnswers();
    if (TvScreenShown()) {
      fTVScreen->labelTimerQ->SetCaption(FormatInt(kRoundSeconds));
      fTVScreen->imgTicker->Picture()->Assign(gfx->Seconds(kRoundSeconds));
      fTVScreen->LayoutAnswers(currentRound);
    }
    f.lblTimer->Show();
    f.imgTimer->Show();
    if (HostModeOn()) {
      HostModeEnableTime();
      HostModeSetHint(QStringLiteral("Нажмите \"ВРЕМЯ!\" после прочтения вариантов, чтобы начать отсчёт времени."));
    }
  } else if (f.tick == 12) {
    f.tmrWaiting->SetEnabled(false);
    if (!HostModeOn()) OpenAnswerWindow(f);
    f.tick = 0;
  }
}

// State 4: the result of the answer.
void ResultStep(TF& f) {
  const bool right = f.chosenAnswer == f.rightAnswerSlot;
  if (f.tick == 2) {
    f.FinishMoneyCount();
    f.isPlayerInGame[0] = false;
    AudioStopEffect(vqSoundEvent::vq_20sec);
    boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
    if (right) {
      f.imgQuestion->Picture()->Assign(gfx->questCorrect.get());
      if (TvScreenShown()) fTVScreen->imgQuestionBar->Picture()->Assign(fTVScreen->__imgQCorrect->Picture());
      f.StartFlash(kGreen);
      ShowAnswerMarker(f, f.chosenAnswer);
      currentHatch = chooseplayer;  // the answerer asks next
      chooseplayer = kNoAnswerer;
      --questionsLeft;
      f.money[0] = currentRound * 1000;
    } else {
      f.imgQuestion->Picture()->Assign(gfx->questIncorrect.get());
      if (TvScreenShown()) fTVScreen->imgQuestionBar->Picture()->Assign(fTVScreen->__imgQWrong->Picture());
      f.StartFlash(kRed);
      // After a time-out there is no answer to frame.
      if (f.chosenAnswer != -1) ShowAnswerMarker(f, f.chosenAnswer);
      MarkChosenFallen();
      f.money[0] = f.money.at(static_cast<size_t>(chooseplayer));
      --questionsLeft;
    }
    moneyStep = f.money[0] / 50;
  } else if (f.tick == 8) {
    AudioPlay(right ? static_cast<vqSoundEvent>(4 + Random(5)) : vqSoundEvent::vq_bg1);
    if (!HostModeOn()) {
      f.tmrWaiting->SetEnabled(true);
    } else {
      f.tmrWaiting->SetEnabled(false);
      HostModeEnableNextAction();
      HostModeSetHint(right ? QStringLiteral("Нажмите \"Следующее действие\", чтобы начислить деньги.")
                            : QStringLiteral("Нажмите \"Следующее действие\", чтобы перечислить деньги "
                                             "задающему вопрос."));
    }
    f.gameState = 5;
    f.tick = 0;
  }
}

// State 5: the money moves; a wrong answerer then gets the lever.
void MoneyStep(TF& f) {
  if (f.tick == 2) {
    ShowAnswerMarker(f, f.rightAnswerSlot);
    f.FinishMoneyCount();
    moneyMode = chooseplayer;
    f.tmrMoney->SetEnabled(true);
    AudioPlay(vqSoundEvent::vq_money);
  } else if (f.tick == 7 && f.chosenAnswer != f.rightAnswerSlot) {
    f.tmrWaiting->SetEnabled(false);
    // The lever may drop the answerer: the transfer is over before it is handed over.
    f.FinishMoneyCount();
    const int player = chooseplayer - 1;
    if (!IsComputer(player)) {
      f.btnMechStart->SetEnabled(true);
      f.imgLiver->SetEnabled(true);
      f.mechanismOperator = player;
      if (HostModeOn())
        HostModeSetHint(QStringLiteral("Механизм готов. Его можно привести в действие с помощью пробела по "
                                       "команде игрока."));
    } else {
      decisionDelay = DrawDelay(Decision::RoundPull, PlayerLevel(player));
      brains[player].phase = 0;
      f.imgLiverClick(f.imgLiver);
      actingBrain = player;
      f.tmrDecided->SetEnabled(true);
    }
    f.tick = 0;
  }
}

}  // namespace

bool HostModeOn() { return TSettings::Instance()->HostMode; }

bool TvScreenShown() { return fTVScreen && fTVScreen->Visible(); }

void ShowAnswerMarker(TF& f, int slot) {
  const size_t s = static_cast<size_t>(slot);
  f.imgChAnsLeft->Show();
  f.imgChoosenAnswer->Show();
  f.imgChAnsRight->Show();
  f.imgChoosenAnswer->SetAutoSize(false);
  f.imgChoosenAnswer->SetStretch(true);
  f.imgChoosenAnswer->SetHeight(f.imgNumber1->Height() + 20);
  f.imgChoosenAnswer->SetWidth(f.answerLabels.at(s)->Width() + 15);
  f.PlaceAnswerMarker(slot);
  if (TvScreenShown()) fTVScreen->ShowChosenAnswer(slot);
}

void TF::tmrWaitingTimer(TObject*) {
  ++tick;
  const int state = gameState;
  switch (state) {
    case 0: NextQuestionStep(*this); break;
    case 1: ChoiceStep(*this); break;
    case 2: DuelStep(*this); break;
    case 3: AnswersStep(*this); break;
    case 4: ResultStep(*this); break;
    case 5: MoneyStep(*this); break;
    default: RunRoundOutcomeStep(*this); break;
  }
  if (state == 4) firstQuestion = false;
}

void TF::NextAction() {
  if (currentRound >= 1 && currentRound <= 4) {
    switch (gameState) {
      case 3:
        // The host's time button. Before the answers are shown it has nothing to open; once it
        // opens the window the machine waits with the tick at 0, as after its own opening, so the
        // result's steps come at their ticks however early the answer is.
        if (isPlayerInGame[0] || (tmrWaiting->Enabled() && tick < 7)) return;
        tmrWaiting->SetEnabled(false);
        tick = 0;
        OpenAnswerWindow(*this);
        break;
      case 0:
        if (questionsLeft > 0 && questionsLeft < questionsPerRound[static_cast<size_t>(currentRound - 1)])
          AudioPlay(vqSoundEvent::vq_nextq);
        tmrWaiting->SetEnabled(true);
        break;
      case 1:
        // Only the first question's bonus, and only once.
        if (firstQuestion && !awaitingChoice && !tmrMoney->Enabled() && !tmrWaiting->Enabled()) StartBonus(*this);
        break;
      case 5:
        // Resumes the money step; never again once the lever has been handed over.
        if (!tmrWaiting->Enabled() && !btnMechStart->Enabled() && !btnMechStop->Enabled())
          tmrWaiting->SetEnabled(true);
        break;
      case 10:
        tmrWaiting->SetEnabled(true);
        break;
      default:
        break;
    }
  } else if (finalStage > 0 && !tmrWaitingFinal->Enabled()) {
    // The final waits for the host only where its machine is parked; a press while it runs (a
    // button left enabled by a right answer's pay) must not skip the question's showing.
    if (gameState == 21) {
      tick = 12;
      tmrWaitingFinal->SetEnabled(true);
    } else if (gameState == 25) {
      tmrWaitingFinal->SetEnabled(true);
      tmrFinalAnimateChosenHatch->SetEnabled(true);
    }
  }
}

int TF::PickAnswerer() {
  // Nobody to pick would make the draw endless.
  bool anyone = false;
  for (int p = 1; p <= 5; ++p)
    if (p != currentHatch && isPlayerInGame[p]) anyone = true;
  if (!anyone) return kNoAnswerer;
  for (;;) {
    const int i = Random(5);
    const int d = Random(100);
    if (!IsComputer(i) && d < 10) continue;  // a human is taken in 90 of 100 draws
    if (i + 1 == currentHatch || !isPlayerInGame[i + 1]) continue;
    return i + 1;
  }
}
