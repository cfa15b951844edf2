// Money counting: the bonus, a round's pay and transfer, the share, the final's prize.
#include "core/Settings_impl.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "game/MainForm.h"
#include "host/Uhostmode.h"
#include "host/uTVScreen.h"

namespace {
constexpr int kPaysEveryone = 97;
constexpr int kNoAnswerer = 255;
constexpr int kBonusStep = 66;
constexpr int kPrizeStep = 6666;

// What the round's count moves per tick. A sum below 50 has no fiftieth to step by, so it
// moves whole.
int TransferStep() { return moneyStep > 0 ? moneyStep : F->money[0]; }

// Sums that end in 98 or 99 go up to the hundred; returns what was added.
int RoundUpHundred(int& sum) {
  const int rest = sum % 100;
  if (rest <= 97) return 0;
  sum += 100 - rest;
  return 100 - rest;
}
}  // namespace

void ShowMoney(int player) { ShowMoney(player, F->money[player]); }

void ShowMoney(int player, int amount) {
  const QString text = FormatInt(amount);
  F->moneyLabels[player - 1]->SetCaption(text);
  if (fTVScreen && fTVScreen->Visible() && fTVScreen->moneyLabels[player - 1])
    fTVScreen->moneyLabels[player - 1]->SetCaption(text);
}

void TF::tmrMoneyTimer(TObject*) {
  if (moneyMode == kPaysEveryone) {
    if (gameState != 9) {
      // The bonus: everyone owed what player 5 has not got yet, 66 at a time, then the rest.
      int paid = 0;
      for (int p = 1; p <= 5; ++p) {
        const int owed = money[0] - money[5];
        if (owed / kBonusStep > 0) {
          if (isPlayerInGame[p]) money[p] += kBonusStep;
          paid += kBonusStep;
        } else {
          if (isPlayerInGame[p]) money[p] += owed % kBonusStep;
          paid = money[0];
        }
        ShowMoney(p);
      }
      if (paid != money[0]) return;
      tmrMoney->SetEnabled(false);
      awaitingChoice = true;
      EnableWaitingHatches();
      if (TSettings::Instance()->HostMode) {
        HostModeSetHint(QStringLiteral("Ожидаем выбора игрока. Нажмите \"Выбрать ...\", чтобы подтвердить выбор."));
        HostModeEnableSelectPlayers(currentHatch);
      }
    } else {
      // The share of a sudden death's victim, in one tick.
      for (int p = 1; p <= 5; ++p) {
        if (!isPlayerInGame[p]) continue;
        money[p] += money[0];
        RoundUpHundred(money[p]);
        ShowMoney(p);
      }
      tmrMoney->SetEnabled(false);
    }
  } else if (finalStage == 0) {
    TransferMoneyTick();
  } else {
    AddFinalPrizeTick();
  }
}

void TF::FinishMoneyCount() {
  // A busy machine drops the 15 ms ticks it is late for while the 800 ms machine keeps its pace.
  // Every count ends within a few hundred ticks; the bound only guards against one that cannot.
  // The ticks are the timer's own, as if they had come in time.
  for (int tick = 0; tmrMoney->Enabled() && tick < 1000; ++tick) tmrMoney->Fire();
  tmrMoney->SetEnabled(false);
}

void TF::TransferMoneyTick() {
  const bool transfer = chooseplayer != kNoAnswerer;
  const int stepSize = TransferStep();
  if (transfer) {
    const int step = stepSize < money[0] ? stepSize : money[0];
    money[chooseplayer] -= step;
    ShowMoney(chooseplayer);
  }
  if (money[0] > 0) {
    money[currentHatch] += stepSize < money[0] ? stepSize : money[0];
    ShowMoney(currentHatch);
    LabelMoney->SetCaption(FormatInt(money[currentHatch]));
  } else {
    // The count is over: the receiver's sum is made round, and the answerer gets the same units.
    const int hundred = RoundUpHundred(money[currentHatch]);
    if (transfer) money[chooseplayer] += hundred;
    const int rest = money[currentHatch] % 10;
    if (rest > 7) {
      money[currentHatch] += 10 - rest;
      if (transfer) money[chooseplayer] += 10 - rest;
    }
    tmrMoney->SetEnabled(false);
    ShowMoney(currentHatch);
    LabelMoney->SetCaption(FormatInt(money[currentHatch]));
    if (transfer) ShowMoney(chooseplayer);
  }

  if (stepSize <= money[0]) {
    money[0] -= stepSize;
  } else {
    money[0] = 0;
    if (chosenAnswer == rightAnswerSlot) {
      // A right answer's pay has ended: the question is over.
      HostModeEnableNextAction();
      HostModeSetHint(QStringLiteral("Нажмите \"Следующее действие\" для перехода к следующему вопросу."));
      gameState = 0;
      if (!TSettings::Instance()->HostMode) {
        tick = 0;
        tmrWaiting->SetEnabled(true);
      } else {
        tick = 4;
        tmrWaiting->SetEnabled(false);
      }
      ClearQuestion();
    }
  }
  if (transfer) LabelMoney->SetCaption(FormatInt(money[chooseplayer]));
}

void TF::AddFinalPrizeTick() {
  int player = 0;
  for (int p = 1; p <= 5; ++p)
    if (isPlayerInGame[p]) player = p;
  if (player == 0) {
    tmrMoney->SetEnabled(false);
    return;
  }
  if (money[0] > kPrizeStep) {
    money[player] += kPrizeStep;
    money[0] -= kPrizeStep;
  } else {
    money[player] += money[0];
    tmrMoney->SetEnabled(false);
  }
  LabelMoney->SetCaption(FormatInt(money[player]));
  ShowMoney(player);
}
