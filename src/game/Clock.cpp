// The answer clock and the computer players' answers.
#include "core/Gfxcache.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "game/MainForm.h"
#include "game/PlayerBrain.h"
#include "host/uTVScreen.h"
#include "platform/Random.h"
#include "platform/SysUtils.h"

namespace {
// The window stays open for three silent seconds after the clock has shown 0.
constexpr int kWindowEnd = -3;
constexpr int kRoundSeconds = 20;
constexpr int kFinalSeconds = 10;
}  // namespace

void TF::tmrTimeTimer(TObject*) {
  --secondsLeft;
  bool answered = false;

  if (currentRound < 5) {
    if (secondsLeft == kRoundSeconds - decisionDelay && chooseplayer >= 1 && chooseplayer <= 5 &&
        IsComputer(chooseplayer - 1)) {
      if (brains[chooseplayer - 1].AnswersRight()) {
        chosenAnswer = rightAnswerSlot;
        money[0] = currentRound * 1000;
      } else {
        // A wrong answer is any shown answer but the right one (round r shows r + 1).
        do chosenAnswer = Random(currentRound + 1);
        while (chosenAnswer == rightAnswerSlot);
      }
      AnnounceAnswerResult();
      gameState = 4;
      tmrTime->SetEnabled(false);
      answered = true;
    }
  } else if (secondsLeft == kFinalSeconds - decisionDelay && IsComputer(finalist)) {
    if (brains.at(static_cast<size_t>(finalist)).AnswersRight())
      edFinalAnswer->SetText(currentQuestion.answers.value(0));
    CloseFinalAnswer();
    money[0] = StrToInt(LabelMoney->Caption());
    tmrTime->SetEnabled(false);
    answered = true;
  }

  // The second at which a computer answers is still shown.
  if (secondsLeft >= 0) {
    const unsigned second = static_cast<unsigned>(secondsLeft);
    TPicture* picture = GfxCache::Instance()->Seconds(second);
    lblTimer->SetCaption(IntToStr(secondsLeft));
    imgTimer->Picture()->Assign(picture);
    if (fTVScreen && fTVScreen->Visible()) {
      fTVScreen->labelTimerQ->SetCaption(IntToStr(secondsLeft));
      fTVScreen->imgTicker->Picture()->Assign(picture);
    }
  }

  if (answered || secondsLeft > kWindowEnd) return;
  tmrTime->SetEnabled(false);
  if (finalStage < 1) {
    chosenAnswer = -1;
    AnnounceAnswerResult();
    gameState = 4;
  } else {
    edFinalAnswer->Hide();
    CloseFinalAnswer();
  }
}
