// The final's state machine, the typed answer, going on or taking the money.
#include "game/MainForm.h"

#include "core/Audio.h"
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "game/Hatches.h"
#include "game/PlayerBrain.h"
#include "host/Uhostmode.h"
#include "host/uTVScreen.h"
#include "platform/Random.h"
#include "platform/SysUtils.h"

#include <initializer_list>

namespace {

int Half(int n) { return n / 2; }

bool HostMode() { return TSettings::Instance()->HostMode; }

// What a stage is worth; it is also the figure shown under the question.
int StagePrize(int stage) {
  switch (stage) {
    case 1: return 50000;
    case 2: return 100000;
    default: return 1000000;
  }
}

// The player still on the board: the last one in the game (there is only one in the final).
int LastPlayerInGame() {
  int player = 0;
  for (int i = 0; i < 5; ++i)
    if (F->isPlayerInGame[i + 1]) player = i;
  return player;
}

int FirstPlayerInGame() {
  for (int i = 0; i < 5; ++i)
    if (F->isPlayerInGame[i + 1]) return i;
  return 0;
}

// The question, its clock, the pulse, the prize frame and the marker off the board; the
// question panel back to its plain picture. The lower frame goes too when asked.
void ClearFinalBoard(bool withBorder) {
  TF* f = F;
  for (TControl* c : std::initializer_list<TControl*>{
           f->imgChoosenAnswer, f->imgChAnsLeft, f->imgChAnsRight, f->imgTimer, f->lblTimer,
           f->LabelMoney, f->imgPulse, f->imgPulseBar, f->imgTotalPrize, f->imgTicker})
    c->Hide();
  if (withBorder) f->imgBorder->Hide();
  f->imgQuestion->Picture()->Assign(GfxCache::Instance()->quest.get());
  f->imgQuestion->Hide();
  PutQuestionAway();
  f->lblRightAnswer->Hide();
}

// The first accepted answer under the question, framed by the chosen-answer marker.
void ShowRightAnswer() {
  TF* f = F;
  TLabel* answer = f->lblRightAnswer;
  answer->SetTop(f->imgQuestion->Top() + 160);
  answer->SetHeight(19);
  answer->SetAutoSize(true);
  answer->SetCaption(f->currentQuestion.answers.isEmpty() ? QString() : f->currentQuestion.answers.first());
  answer->SetLeft(int(f->imgQuestion->Left() + f->imgQuestion->Width() / 2.0 - answer->Width() / 2.0));
  answer->Show();

  // The middle piece stretches to the answer's width whatever the rounds left it at.
  TImage* middle = f->imgChoosenAnswer;
  middle->SetAutoSize(false);
  middle->SetStretch(true);
  middle->SetWidth(answer->Width());
  middle->SetTop(answer->Top() - 10);
  middle->SetLeft(answer->Left());
  f->imgChAnsLeft->SetTop(middle->Top());
  f->imgChAnsLeft->SetLeft(middle->Left() - f->imgChAnsLeft->Width());
  f->imgChAnsRight->SetLeft(middle->Left() + middle->Width());
  f->imgChAnsRight->SetTop(middle->Top());
  for (TControl* c : std::initializer_list<TControl*>{middle, f->imgChAnsLeft, f->imgChAnsRight}) c->Show();
}

}  // namespace

void TF::tmrWaitingFinalTimer(TObject*) {
  ++tick;
  boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
  const bool host = HostMode();

  switch (gameState) {
    case 20: {  // stage set-up, the mechanism and the place
      if (tick == 5) {
        HostModeSetRound(5, 3);
        for (TImage* n : numberImages) n->SetEnabled(false);
        awaitingChoice = false;
        finalist = LastPlayerInGame();
        AudioPlay(vqSoundEvent::vq_final);
        EnableHatches(false);
        imgSplash->Picture()->Assign(gfx->final.get());
        imgSplash->Show();
        leader = -1;
        SetAllLights(LightColorsEnum::Blue);
        imgPlace->Picture()->Assign(gfx->place.get());
        finalStage = 1;
        TVScreenSetRoundLayout(5);
      }
      if (tick == 11) {
        imgSplash->Hide();
        EnableHatches(false);
        for (int i = 0; i < 5; ++i) {
          if (!isPlayerInGame[i + 1]) continue;
          TImage* p = playerImages[i];
          p->SetTop(imgPlace->Top() + Half(imgPlace->Height() - p->Height()));
          p->SetLeft(imgPlace->Left() + Half(imgPlace->Width() - p->Width()));
        }
      }
      if (tick == 18) {
        HostModeSetRound(5, 4 - finalStage);
        ClearFinalBoard(false);
        AudioPlay(vqSoundEvent::vq_nextq);
        if (!IsComputer(finalist)) {
          btnMechStart->SetEnabled(true);
          imgLiver->SetEnabled(true);
          EnableHatches(true);
          mechanismOperator = finalist;
          if (host)
            HostModeSetHint(QStringLiteral(
                "Механизм готов. Нажмите пробел в окне с игрой для того, чтобы запустить его."));
        } else {
          decisionDelay = DrawDelay(Decision::FinalPull, PlayerLevel(finalist));
          imgLiverClick(imgLiver);
          actingBrain = finalist;
          brains[finalist].phase = 0;
          tick = 0;
          tmrDecided->SetEnabled(true);
          EnableHatches(false);
        }
        currentRound = -1;
        chooseplayer = 255;
        tmrWaitingFinal->SetEnabled(false);
        // The mechanism's stop and the place choice (HatchClick) resume the machine at t19.
      }
      if (tick == 19) {
        gameState = 21;
        tick = 0;
        EnableHatches(false);
      }
      break;
    }

    case 21: {  // the question
      if (tick == 5) {
        currentRound = 5;
        for (TControl* c : std::initializer_list<TControl*>{imgQuestion, imgBorder, imgPulseBar,
                                                            imgTicker, imgPulse, imgTotalPrize})
          c->Show();
        tmrPulseAnimation->SetEnabled(true);
        LabelMoney->SetCaption(FormatInt(StagePrize(finalStage)));
        LabelMoney->Show();
      }
      if (tick == 8) {
        AudioPlay(vqSoundEvent::vq_question);
        secondsLeft = 10;
        // No question left for the stage: the game has been left for the menu.
        if (!ShowFinalQuestion()) return;
        lblTimer->SetCaption(QStringLiteral("10"));
        lblTimer->Show();
        imgTimer->Picture()->Assign(gfx->Seconds(10));
        imgTimer->Show();
        edFinalAnswer->SetTop(imgQuestion->Top() + imgQuestion->Height() - 30 - edFinalAnswer->Height());
        edFinalAnswer->SetLeft(
            int(imgQuestion->Left() + (imgQuestion->Width() - edFinalAnswer->Width()) / 2.0));
        const bool human = !IsComputer(finalist);
        edFinalAnswer->Show();
        edFinalAnswer->SetEnabled(human);
        edFinalAnswer->SetText(QString());
        // A human finalist can type at once.
        if (human && !host && edFinalAnswer->CanFocus()) edFinalAnswer->SetFocus();
        if (host) {
          tmrWaitingFinal->SetEnabled(false);
          HostModeSetHint(QStringLiteral(
              "Для старта отсчёта 10 секунд времени нажмите кнопку \"ВРЕМЯ!\"."));
          HostModeEnableTime();
          edFinalAnswer->Hide();
          tick = 12;  // the host's time button resumes the machine at t13
        }
      }
      if (tick == 13) {
        tmrTime->SetEnabled(true);
        AudioPlay(vqSoundEvent::vq_20sec);
        gameState = 22;
        tmrWaitingFinal->SetEnabled(false);
        if (host) {
          HostModeSetHint(QStringLiteral("Если игрок дал верный ответ, нажмите кнопку \"Верный ответ!\". "
                                         "Иначе нажмите \"Неверный ответ!\""));
          HostModeEnableFinalVerdict();
        }
      }
      break;
    }

    case 23: {  // the check, on the first tick
      edFinalAnswer->Hide();
      AudioStopEffect(vqSoundEvent::vq_20sec);
      const BaseQuestion question = currentQuestion;
      if (CheckAnswer(edFinalAnswer->Text(), question)) {
        AudioPlay(vqSoundEvent::vq_true);
        ShowRightAnswer();
        // The figure under the question is the stage's prize; it is counted in next.
        money[0] = StrToIntDef(LabelMoney->Caption(), StagePrize(finalStage));
        imgQuestion->Picture()->Assign(gfx->questCorrect.get());
        SetAllLights(LightColorsEnum::White);
        gameState = 24;
      } else {
        AudioPlay(vqSoundEvent::vq_false);
        AudioPlayFrom(vqSoundEvent::vq_mexclose, 5);
        ShowRightAnswer();
        SetLightsExcept(LightColorsEnum::White, LightColorsEnum::Red);
        gameState = 25;
        revealDelay = 10 + Random(11);
        imgQuestion->Picture()->Assign(gfx->questIncorrect.get());
        imgPlace->Picture()->Assign(gfx->placeRedZero.get());
        if (host) {
          tmrWaitingFinal->SetEnabled(false);
          revealDelay = 5 + Random(11);
          tick = 0;
          HostModeSetHint(QStringLiteral(
              "Как только будете готовы открыть люки, нажмите кнопку \"Следующее действие\"."));
          HostModeEnableNextAction();
        }
      }
      tick = 0;
      break;
    }

    case 24: {  // the prize
      if (tick == 8) {
        AudioPlay(vqSoundEvent::vq_bg3);
        FinishMoneyCount();
        moneyMode = 0;
        tmrMoney->SetEnabled(true);
      }
      if (tick == 18) {
        // Going on gives the prize back and the end shows the total: the count is over first.
        FinishMoneyCount();
        if (finalStage < 3) {
          imgContGame->SetTop(imgBorder->Top() + 15);
          imgTakeAMoney->SetTop(imgBorder->Top() + 15);
          imgContGame->SetLeft(imgTotalPrize->Left() - 75);
          imgTakeAMoney->SetLeft(int(imgTotalPrize->Left() + imgTotalPrize->Width() -
                                     imgTakeAMoney->Width() / 2.0 - 75));
          imgTakeAMoney->Show();
          imgContGame->Show();
        }
        tmrWaitingFinal->SetEnabled(false);
        ClearFinalBoard(false);
        const bool computer = IsComputer(finalist);
        imgContGame->SetEnabled(!computer);
        imgTakeAMoney->SetEnabled(!computer);
        if (computer) {
          brains[finalist].phase = 3;
          decisionDelay = DrawDelay(Decision::FinalChoice, PlayerLevel(finalist));
          tmrDecided->SetEnabled(true);
          tick = 0;
        }
        if (host)
          HostModeSetHint(QStringLiteral("Нажмите в окне игры \"Продолжить игру\", если игрок идёт дальше. "
                                         "Или \"Забрать деньги\", если он прекращает игру."));
        if (finalStage == 3) {
          tick = 0;
          tmrDecided->SetEnabled(false);
          gameState = 28;
          tmrWaitingFinal->SetEnabled(true);
        }
      }
      break;
    }

    case 25: {  // the drawn hatches open
      if (tick != revealDelay) break;
      OpenChosenHatches();
      if (openHatches[currentHatch]) {
        tmrFinalAnimateChosenHatch->SetEnabled(false);
        AudioPlay(vqSoundEvent::vq_fall);
        for (int i = 0; i < 5; ++i) {
          if (!isPlayerInGame[i + 1]) continue;
          nameLabels[i]->Hide();
          moneyLabels[i]->Hide();
          LabelMoney->SetCaption(FormatInt(money[i + 1]));
          playerImages[i]->Hide();
        }
        ClearFinalBoard(true);
        gameState = 27;
        tick = 23;
        HostModeSetHint(QStringLiteral("Игрок провалился."));
      } else {
        AudioPlay(vqSoundEvent::vq_notfall);
        gameState = 26;
        tick = 30;
      }
      break;
    }

    case 26: {  // saved
      if (tick == 32) {
        tmrFinalAnimateChosenHatch->SetEnabled(false);
        LightCurrentWhite();
        HostModeSetHint(QStringLiteral("Игрок спасён. Он продолжает игру."));
      }
      if (tick == 35) {
        imgPlace->Picture()->Assign(gfx->place.get());
        SetLightsExcept(LightColorsEnum::Base, LightColorsEnum::Black);
        ClearFinalBoard(true);
        if (finalStage == 3) {
          // The million is shown, not counted in.
          for (int i = 0; i < 5; ++i) {
            if (!isPlayerInGame[i + 1]) continue;
            nameLabels[i]->Hide();
            moneyLabels[i]->Hide();
            const int total = money[i + 1] + StagePrize(3);
            LabelMoney->SetCaption(FormatInt(total));
            // The audience's card shows the same end figure as the game screen.
            ShowMoney(i + 1, total);
          }
          tick = 0;
          gameState = 28;
        } else {
          SetAllLights(LightColorsEnum::Base);
          tick = 10;
          AudioPlay(vqSoundEvent::vq_bg5);
          gameState = 20;  // the same stage again from its t11
        }
      }
      break;
    }

    case 27:
    case 28: {  // the end, on the first tick
      if (gameState == 28 && tick == 8) SetLightsExcept(LightColorsEnum::Red, LightColorsEnum::Blue);
      imgTotalPrize->SetTop(imgBorder->Top() + 30);
      LabelMoney->SetTop(imgTotalPrize->Top() + 10);
      LabelMoney->SetLeft(imgTotalPrize->Left() + 9);
      LabelMoney->Show();
      imgTotalPrize->Show();
      imgBorder->Show();
      AudioPlay(vqSoundEvent::vq_closing);
      tmrWaitingFinal->SetEnabled(false);
      tmrWaiting->SetEnabled(false);
      gameState = 12;
      tick = 0;
      if (host)
        HostModeSetHint(QStringLiteral("Игра завершена. Для начала новой игры выйдите в главное меню."));
      break;
    }

    default:
      break;
  }
}

void TF::edFinalAnswerKeyPress(TObject*, QChar& Key) {
  if (Key == QChar(13)) FinishFinalAnswer();
}

void TF::FinishFinalAnswer() {
  // A verdict that comes after the clock has already closed the answer must not judge it again.
  if (!FinalAnswerOpen()) return;
  tmrTime->SetEnabled(false);
  edFinalAnswer->Hide();
  tick = 0;
  CloseFinalAnswer();
}

void TF::CloseFinalAnswer() {
  gameState = 23;
  tmrWaitingFinal->SetEnabled(true);
  // However the answer closes (a verdict, the clock, a computer finalist), the host has nothing
  // left to judge until the check has spoken.
  if (HostMode()) {
    HostModeDisableFinalVerdict();
    HostModeSetHint(QStringLiteral("Ответ финалиста принят. Идёт проверка ответа..."));
  }
}

namespace {
// The choice after stage 1 or 2 is open: the prize has been won and the machine waits in state 24.
bool FinalChoiceOpen() { return F->gameState == 24 && F->finalStage >= 1 && F->finalStage <= 2; }

void CloseFinalChoice() {
  F->imgTakeAMoney->Hide();
  F->imgContGame->Hide();
  F->imgBorder->Hide();
  F->tmrDecided->SetEnabled(false);
}
}  // namespace

void TF::btnContinueGameClick(TObject*) {
  if (!FinalChoiceOpen()) return;
  finalist = FirstPlayerInGame();
  // Going on gives back the prize just counted in.
  money[finalist + 1] -= finalStage * 50000;
  // The audience sees the prize go back too, as it saw it counted in.
  ShowMoney(finalist + 1);
  ++finalStage;
  tick = 10;
  SetAllLights(LightColorsEnum::Base);
  gameState = 20;
  currentRound = -1;
  btnGetMoney->Hide();
  btnContinueGame->Hide();
  tmrWaitingFinal->SetEnabled(true);
}

void TF::btnGetMoneyClick(TObject*) {
  if (!FinalChoiceOpen()) return;
  tick = 7;
  gameState = 28;
  btnGetMoney->Hide();
  btnContinueGame->Hide();
  tmrWaitingFinal->SetEnabled(true);
}

void TF::imgContGameClick(TObject* Sender) {
  if (!FinalChoiceOpen()) return;
  btnContinueGameClick(Sender);
  CloseFinalChoice();
}

void TF::imgTakeAMoneyClick(TObject* Sender) {
  if (!FinalChoiceOpen()) return;
  btnGetMoneyClick(Sender);
  CloseFinalChoice();
}

void TF::tmrFinalAnimateChosenHatchTimer(TObject*) { BlinkCurrent(); }
