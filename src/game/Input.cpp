// Keyboard and mouse: the game keys, the hatch clicks and the exit question.
#include "game/MainForm.h"

#include "core/Settings_impl.h"
#include "core/WindowModes.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "game/Hatches.h"
#include "game/PlayerBrain.h"
#include "host/Uhostmode.h"
#include "platform/Dialogs.h"

namespace {

int Half(int n) { return n / 2; }

// A key belongs to hatch h when it is the hatch's digit on the main keyboard or on the keypad.
bool KeyOfHatch(Word key, int h) {
  const QString& keys = hatchKeys[h];
  return key == keys[0].unicode() || key == keys[1].unicode();
}

bool HumanPlayer(int hatch) { return hatch >= 1 && hatch <= 5 && !IsComputer(hatch - 1); }

// A human answerer's answer in the open answer window: slot 0..currentRound.
void GiveAnswer(int slot) {
  F->chosenAnswer = slot;
  F->isPlayerInGame[0] = false;  // the window closes
  if (F->chosenAnswer > currentRound) return;
  // The result's steps count from here, also when the host opened the window early.
  F->tick = 0;
  AnnounceAnswerResult();
  F->gameState = 4;
  F->tmrTime->SetEnabled(false);
}

bool AnswerWindowOpenForHuman() {
  return F->gameState == 3 && F->isPlayerInGame[0] && HumanPlayer(chooseplayer);
}

bool HumanAskerChoosing() {
  return F->gameState == 1 && HumanPlayer(currentHatch) && awaitingChoice;
}

}  // namespace

void TF::FormKeyDown(TObject*, Word& Key, TShiftState Shift) {
  // A key posted before the game was left (the chat's lever) finds the next game's lever enabled;
  // the closed window takes none.
  if (!Visible()) return;
  const bool modifier = Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt);

  if (Shift.Contains(ssAlt) && Key == VK_RETURN) {
    ToggleFullScreen(this);
    Key = 0;
    return;
  }
  if (!modifier && Key == VK_ESCAPE) {
    Key = 0;  // the window may be gone once the question is answered
    btnExitClick(nullptr);
    return;
  }

  if (Key == VK_F10 && Screen && Screen->MonitorCount() >= 1) HostModeOpen();

  if (Key == VK_SPACE && imgLiver->Enabled()) {
    imgLiverClick(imgLiver);
    Key = 0;  // the pull is the key's whole effect
    return;
  }

  // The final's place: any of the six hatches.
  if (finalStage > 0 && gameState == 20 && awaitingChoice && !IsComputer(finalist)) {
    for (int h = 0; h <= 5; ++h) {
      if (KeyOfHatch(Key, h) && hatchImages[h]->Enabled()) {
        HatchClick(hatchImages[h]);
        return;
      }
    }
  }

  // The asker's choice: another player still in the game.
  if (HumanAskerChoosing()) {
    for (int h = 1; h <= 5; ++h) {
      if (KeyOfHatch(Key, h) && isPlayerInGame[h] && h != currentHatch) {
        HatchClick(hatchImages[h]);
        return;
      }
    }
  }

  // The answer: keys 1 to the number of answers shown.
  if (AnswerWindowOpenForHuman()) {
    for (int h = 1; h <= 5; ++h) {
      if (KeyOfHatch(Key, h) && h <= currentRound + 1) {
        GiveAnswer(h - 1);
        return;
      }
    }
  }
}

void TF::HatchClick(TObject* Sender) {
  int h = -1;
  for (int i = 0; i < 6; ++i)
    if (hatchImages[i] == Sender) h = i;
  if (h < 0) return;

  if (finalStage > 0 && awaitingChoice) {
    // The finalist's place.
    currentHatch = h;
    LightCurrentOnly();
    tmrWaitingFinal->SetEnabled(true);
    TImage* hatch = hatchImages[h];
    for (int i = 0; i < 5; ++i) {
      if (!isPlayerInGame[i + 1]) continue;
      playerImages[i]->SetTop(hatch->Top() + Half(hatch->Height() - imgNumber1->Height()) - 5);
      playerImages[i]->SetLeft(hatch->Left() + Half(hatch->Width() - imgNumber1->Width()) - 5);
    }
  } else if (gameState == 1) {
    // The asker's choice of the answerer.
    chooseplayer = h;
    LightChosenWhite();
    gameState = 2;
    tmrWaiting->SetEnabled(true);
    HostModeDisableSelectPlayers();
  }
  awaitingChoice = false;
}

void TF::btnExitClick(TObject*) {
  const int answer = MessageDlg(
      QStringLiteral("Вы действительно хотите закончить игру?\nВсе данные об этой игре будут потеряны!"),
      TMsgDlgType::mtCustom, mbYes | mbNo);
  // The show went on behind the question; it may have been left meanwhile.
  if (answer == mrYes && Visible()) Close();
}

void TF::ControlLabelClick(TObject* Sender) {
  // An answer label clicked by a human answerer while the window is open.
  if (AnswerWindowOpenForHuman()) {
    for (int s = 0; s <= currentRound && s < 5; ++s) {
      if (answerLabels[s].get() == Sender) {
        money[0] = currentRound * 1000;
        GiveAnswer(s);
        return;
      }
    }
  }
  // A name label clicked by a human asker: that player answers (never the asker himself).
  if (HumanAskerChoosing()) {
    for (int i = 0; i < 5; ++i) {
      if (nameLabels[i].get() == Sender && i + 1 != currentHatch && isPlayerInGame[i + 1]) {
        HatchClick(hatchImages[i + 1]);
        return;
      }
    }
  }
}
