// The round's outcome and change: the answerer's fall or save, the leader's spin, the sudden
// death, the round change, the round splash, the round's first asker; and the finished question
// taken off the board.
#include "game/RoundOutcome.h"

#include "core/Audio.h"
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "game/Hatches.h"
#include "game/MainForm.h"
#include "game/PlayerBrain.h"
#include "host/Uhostmode.h"
#include "host/uTVScreen.h"
#include "platform/Random.h"

#include <initializer_list>

namespace {

constexpr int kNoAnswerer = 255;
constexpr int kPaysEveryone = 97;
constexpr int kFinalState = 20;

int QuestionsOfRound(int round) {
  return round >= 1 && round <= 4 ? questionsPerRound[static_cast<size_t>(round - 1)] : 0;
}

// Goes on to the next state at once, or, in host mode, parks at the tick before its first step
// until the host's next action.
void ResumeOrPark(TF& f, int parkedTick) {
  if (!HostModeOn()) {
    f.tmrWaiting->SetEnabled(true);
    f.tick = 0;
  } else {
    f.tmrWaiting->SetEnabled(false);
    f.tick = parkedTick;
    HostModeEnableNextAction();
  }
}

void HidePlayer(TF& f, int hatch) {
  const size_t i = static_cast<size_t>(hatch - 1);
  f.nameLabels.at(i)->Hide();
  f.moneyLabels.at(i)->Hide();
  f.money.at(static_cast<size_t>(hatch)) = 0;
}

void Fall(TF& f) {
  SetLightBlack(chooseplayer);
  AudioPlay(vqSoundEvent::vq_fall);
  f.isPlayerInGame[chooseplayer] = false;
  f.imgPulse->Hide();
  f.tmrPulseAnimation->SetEnabled(false);
  f.LabelMoney->Hide();
  HidePlayer(f, chooseplayer);
  for (TControl* c : std::initializer_list<TControl*>{f.imgQuestion, f.imgBorder, f.imgTicker, f.imgPulseBar,
                                                      f.lblInteractiveAnswersCount, f.imgTotalPrize,
                                                      f.imgChAnsLeft, f.imgChoosenAnswer, f.imgChAnsRight,
                                                      f.imgTimer, f.lblTimer})
    c->Hide();
  for (auto& label : f.answerLabels) label->Hide();
  playerImages.at(static_cast<size_t>(chooseplayer - 1))->Hide();
  for (TImage* n : numberImages) n->Hide();
  f.imgQuestion->Picture()->Assign(GfxCache::Instance()->quest.get());
  PutQuestionAway();
  // The fall ends the round: the audience sees the cards of the players left, as after a sudden
  // death, not the duel with the fallen player's card and the stopped clock.
  TVScreenSetRoundLayout(currentRound + 1);
  f.tick = 0;
  f.gameState = 13;
}

void Save(TF& f) {
  AudioPlay(vqSoundEvent::vq_safe);
  currentHatch = chooseplayer;  // the saved answerer asks next
  chooseplayer = kNoAnswerer;
  f.mechanismOperator = -1;
  f.imgPlace->Picture()->Assign(GfxCache::Instance()->place.get());
  f.ClearQuestion();
  if (HostModeOn()) {
    HostModeEnableNextAction();
    HostModeSetHint(QStringLiteral("Игрок спасён. Нажмите \"Следующее действие\" для перехода к следующему вопросу."));
  }
}

// State 7: the outcome of the wrong answerer's spin.
void MomentOfTruthStep(TF& f) {
  if (f.tick == revealDelay) {
    if (openHatches.at(static_cast<size_t>(chooseplayer))) {
      Fall(f);
      return;
    }
    Save(f);
  } else if (f.tick == revealDelay + 3) {
    // A next action pressed while the save was shown has been used up, so the button is offered
    // again where the machine parks.
    ResumeOrPark(f, 4);
    f.gameState = 0;
    AudioPlay(static_cast<vqSoundEvent>(6 + Random(2)));
  }
}

// State 13: after a fall the round ends at once.
void AfterFallStep(TF& f) {
  if (f.tick != 7) return;
  AudioPlay(vqSoundEvent::vq_bg1);
  ResumeOrPark(f, 9);
  if (HostModeOn())
    HostModeSetHint(QStringLiteral("Игрок провалился. Нажмите \"Следующее действие\" для окончания раунда."));
  f.gameState = 10;
}

// The richest sum among the players and how many hold it; the last of them is returned.
int FindRichest(const TF& f) {
  richestSum = 0;
  richestCount = 0;
  for (int p = 1; p <= 5; ++p)
    if (f.money[p] > richestSum) richestSum = f.money[p];
  int last = 0;
  for (int p = 1; p <= 5; ++p) {
    if (f.money[p] != richestSum) continue;
    ++richestCount;
    last = p;
  }
  return last;
}

// State 8: the round's questions are used up; the leader (or the game, or the host) spins.
void LeaderSpinStep(TF& f) {
  if (f.tick != 8) return;
  leader = FindRichest(f) - 1;
  if (richestCount >= 2 || currentRound == 4) leader = -1;
  f.tmrWaiting->SetEnabled(false);
  const bool hostMode = HostModeOn();
  if (leader >= 0 && !IsComputer(leader)) {
    f.btnMechStart->SetEnabled(true);
    f.imgLiver->SetEnabled(true);
    f.mechanismOperator = leader;
    if (hostMode)
      HostModeSetHint(QStringLiteral("Лидером является ") + TSettings::Instance()->PlayerName[static_cast<size_t>(leader)] +
                      QStringLiteral(". Он приводит в действие механизм (нажмите \"пробел\" по команде игрока)."));
  } else {
    if (leader >= 0) decisionDelay = DrawDelay(Decision::RoundPull, PlayerLevel(leader));
    if (hostMode) {
      f.btnMechStart->SetEnabled(true);
      f.imgLiver->SetEnabled(true);
      f.mechanismOperator = -1;
      HostModeSetHint(QStringLiteral("Явного лидера нет. Ведущий приводит в действие механизм (нажмите "
                                     "\"пробел\" в окне с игрой)."));
    } else {
      f.imgLiverClick(f.imgLiver);
      if (leader >= 0) {
        brains[static_cast<size_t>(leader)].phase = 0;
        actingBrain = leader;
      } else {
        actingBrain = -1;
        decisionDelay = 5 + Random(6);  // the game stops the mechanism itself
      }
      f.tmrDecided->SetEnabled(true);
    }
  }
  f.tick = 0;
}

int PlayersInGame(const TF& f) {
  int n = 0;
  for (int p = 1; p <= 5; ++p)
    if (f.isPlayerInGame[p]) ++n;
  return n;
}

// State 9: the drawn hatch opens; its player's money is shared by the others.
void SuddenDeathStep(TF& f) {
  if (f.tick == revealDelay) {
    OpenChosenHatches();
    AudioPlay(vqSoundEvent::vq_fall);
    f.isPlayerInGame.at(static_cast<size_t>(chooseplayer)) = false;
    f.FinishMoneyCount();
    moneyMode = kPaysEveryone;
    const int left = PlayersInGame(f);
    f.money[0] = left > 0 ? f.money[chooseplayer] / left : 0;
    f.tmrMoney->SetEnabled(true);
    HidePlayer(f, chooseplayer);
    playerImages.at(static_cast<size_t>(chooseplayer - 1))->Hide();
    TVScreenSetRoundLayout(currentRound + 1);
    f.mechanismOperator = -1;
  } else if (f.tick == revealDelay + 7) {
    // The round's end reads the sums: the share is paid by then.
    f.FinishMoneyCount();
    AudioPlay(vqSoundEvent::vq_bg1);
    ResumeOrPark(f, 9);
    if (HostModeOn())
      HostModeSetHint(QStringLiteral("Провалился ") + f.nameLabels.at(static_cast<size_t>(chooseplayer - 1))->Caption() +
                      QStringLiteral(". Нажмите \"Следующее действие\" для окончания раунда."));
    f.gameState = 10;
  }
}

// State 10: the round is over; the next one, or the final.
void RoundChangeStep(TF& f) {
  if (f.tick != 10) return;
  f.mechanismOperator = -1;
  AudioPlay(vqSoundEvent::vq_endround);
  SetLightsExcept(LightColorsEnum::Black, LightColorsEnum::Blue);
  f.tick = 0;
  ++currentRound;
  if (currentRound == 5) {
    f.gameState = kFinalState;
    f.tmrWaiting->SetEnabled(false);
    f.tmrWaitingFinal->SetEnabled(true);
    return;
  }
  questionsLeft = QuestionsOfRound(currentRound);
  f.gameState = 11;
  f.imgSplash->Picture()->Assign(GfxCache::Instance()->Splash(static_cast<unsigned>(currentRound)));
}

// State 11: the round's splash.
void RoundSplashStep(TF& f) {
  if (f.tick == 5) {
    HostModeSetRound(currentRound, QuestionsOfRound(currentRound));
    AudioPlay(vqSoundEvent::vq_round);
    TVScreenSetRoundLayout(currentRound);
    f.imgSplash->Show();
    SetAllLights(LightColorsEnum::Blue);
    f.imgPlace->Picture()->Assign(GfxCache::Instance()->place.get());
  } else if (f.tick == 12) {
    f.imgSplash->Hide();
    AudioPlay(vqSoundEvent::vq_openround);
    f.tick = 0;
    f.gameState = 12;
  }
}

// State 12: the richest player asks first; a tie is settled by an asker spin.
void RoundOpeningStep(TF& f) {
  richestSum = 0;
  richestCount = 0;
  if (currentRound >= 2) questionsLeft = QuestionsOfRound(currentRound);
  const bool hostMode = HostModeOn();
  if (f.tick == 6) {
    AudioPlay(vqSoundEvent::vq_bg2);
    currentHatch = FindRichest(f);
    chooseplayer = kNoAnswerer;
    if (richestCount >= 2) {
      currentHatch = 0;
      savedRound = currentRound;
      currentRound = -1;
      f.btnMechStart->SetEnabled(true);
      f.imgLiver->SetEnabled(true);
      f.tmrWaiting->SetEnabled(false);
      if (hostMode)
        HostModeSetHint(QStringLiteral("Явного лидера нет. Ведущий приводит в действие механизм для определения "
                                       "задающего вопрос (нажмите \"пробел\" в окне с игрой)."));
    } else {
      LightCurrentOnly();
    }
    ShowQuestionFrame();
  } else if (f.tick == 12) {
    ResumeOrPark(f, 4);
    if (hostMode)
      HostModeSetHint(QStringLiteral("Нажмите \"Следующее действие\" для перехода к первому вопросу раунда."));
    f.gameState = 0;
  }
}

}  // namespace

void RunRoundOutcomeStep(TF& f) {
  switch (f.gameState) {
    case 7: MomentOfTruthStep(f); break;
    case 8: LeaderSpinStep(f); break;
    case 9: SuddenDeathStep(f); break;
    case 10: RoundChangeStep(f); break;
    case 11: RoundSplashStep(f); break;
    case 12: RoundOpeningStep(f); break;
    case 13: AfterFallStep(f); break;
    default: break;
  }
}

void TF::ClearQuestion() {
  for (int s = 0; s <= currentRound && s < 5; ++s) answerLabels[static_cast<size_t>(s)]->Hide();
  for (TImage* n : numberImages) n->Hide();
  for (TControl* c : std::initializer_list<TControl*>{imgChAnsLeft, imgChoosenAnswer, imgChAnsRight, imgTimer,
                                                      lblTimer, imgTicker, imgPulse, lblInteractiveAnswersCount,
                                                      imgTotalPrize, imgPulseBar})
    c->Hide();
  imgQuestion->Picture()->Assign(GfxCache::Instance()->quest.get());
  PutQuestionAway();
  LabelMoney->Hide();
  EnableHatches(false);
  LightCurrentOnly();
}
