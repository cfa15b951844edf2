// The mechanism: the lever, the running lights, their stop and the landing of an asker spin.
#include "core/Audio.h"
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "game/Hatches.h"
#include "game/MainForm.h"
#include "host/Uhostmode.h"
#include "platform/Random.h"
#include "platform/TimeService.h"

namespace {
// The lever picture has frames 0 to 12. tmrMechamizm walks leverFrame towards 12 while the
// mechanism runs and back towards 0 otherwise.
constexpr int kLastLeverFrame = 12;
// An asker spin's lights may stand still once their step has grown beyond this.
constexpr int kLandingInterval = 450;
// Each step of a stopped asker spin is 30 ms slower than the last. From a 35 ms start, 35 + 30 x
// 14 = 455 is the first interval above 450. From 50, it takes 14 steps to reach 470. Either way
// the spin needs at least 14 slowed steps before it can land.
constexpr int kSlowdownMs = 30;
}  // namespace

// The same lever click stops a running mechanism (phase 1) or starts it. Either way it enables
// tmrMechamizm so the lever picture animates towards the matching end.
void TF::imgLiverClick(TObject*) {
  if (mechanismPhase == 1)
    btnMechStopClick(btnMechStop);
  else
    btnMechStartClick(btnMechStart);
  tmrMechamizm->SetEnabled(true);
}

void TF::btnMechStartClick(TObject*) {
  lightTick = 0;
  // The speed starts at 50 ms, or 75 in state 8. Both are overridden to 35 for an asker spin
  // (currentRound -1) and for every final stage.
  rotatorInterval = gameState == 8 ? 75 : 50;
  if (currentRound == -1 || finalStage > 0) rotatorInterval = 35;
  tmrRotator->SetInterval(rotatorInterval);
  mechanismPhase = 1;
  SetAllLights(LightColorsEnum::Base);
  imgPlace->Picture()->Assign(GfxCache::Instance()->placeRedZero2.get());
  tmrRotator->SetEnabled(true);
  AudioPlay(vqSoundEvent::vq_mexopen);
  btnMechStart->SetEnabled(false);
  btnMechStop->SetEnabled(true);
}

void TF::btnMechStopClick(TObject*) {
  const QString waiting = QStringLiteral("Механизм остановлен. Ожидаем исхода...");
  mechanismPhase = 2;
  // A spin started with currentRound -1 becomes a round-0 asker spin here, which selects the
  // LightRandomStart branch below.
  if (currentRound == -1) currentRound = 0;
  AudioPlay(vqSoundEvent::vq_mexclose);
  RandSeed(NowSecondsInt());
  revealDelay = 5 + Random(11);
  boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
  imgPlace->Picture()->Assign(currentRound < 1 ? gfx->place.get() : gfx->placeRedZero.get());
  // The rotator keeps running only for a round-0 spin outside state 8. The final block below stops
  // it anyway.
  if (gameState == 8 || currentRound >= 1) StopRotator();

  if (currentRound == 0) {
    // An asker spin (or a final stage's): one light runs on and slows down to its landing.
    LightRandomStart();
  } else if (gameState != 8) {
    ChooseOpenHatches(currentRound, gameState);
    gameState = 7;
    tmrWaiting->SetEnabled(true);
    HostModeSetHint(waiting);
  } else {
    ChooseOpenHatches(1, 8);
    gameState = 9;
    tmrWaiting->SetEnabled(true);
    HostModeSetHint(waiting);
  }

  if (finalStage > 0) {
    StopRotator();
    awaitingChoice = true;
    // Final stages 1 to 3 pass 3 to 5 to ChooseOpenHatches.
    ChooseOpenHatches(finalStage + 2, gameState);
    HostModeSetHint(QStringLiteral("Ожидание выбора игрового места. Нажмите в окне игры цифру от 1 до 6, "
                                   "чтобы выбрать место игры."));
  }

  // The lever and both buttons stay disabled until some other step enables them again.
  imgLiver->SetEnabled(false);
  btnMechStart->SetEnabled(false);
  btnMechStop->SetEnabled(false);
}

void TF::StopRotator() {
  tmrRotator->SetEnabled(false);
  SetAllLights(LightColorsEnum::White);
}

void TF::tmrRotatorTimer(TObject*) {
  if (finalStage != 0) {
    LightTableStep();
  } else if (gameState == 8) {
    BlinkPlayers();
  } else if (currentRound == -1) {
    LightTableStep();
  } else if (currentRound == 0) {
    RotateLights();
  } else if (currentRound >= 1 && currentRound <= 4) {
    RunLightPattern(currentRound);
  }
  // Only spins below round 1 advance currentHatch, wrapping at kHatchCount. The landing test below
  // reads it.
  if (currentRound < 1) currentHatch = (currentHatch + 1) % kHatchCount;

  if (mechanismPhase != 2) return;
  // Only an asker spin still runs after its stop: every step is slower, until the light stands
  // on a player who is still in the game.
  rotatorInterval += kSlowdownMs;
  tmrRotator->SetInterval(rotatorInterval);
  // Hatch 0 is never a landing place. The spin passes over any hatch whose player is out.
  if (rotatorInterval <= kLandingInterval || currentHatch == 0 || !isPlayerInGame[currentHatch]) return;

  tmrRotator->SetEnabled(false);
  if (currentRound == 0) {
    SetLightsExcept(LightColorsEnum::White, LightColorsEnum::Blue);
    // A saved round is resumed. Otherwise the game opens round 1 with its question count.
    if (savedRound != 0) {
      currentRound = savedRound;
      savedRound = 0;
    } else {
      questionsLeft = questionsPerRound[0];
      currentRound = 1;
    }
  }
  AudioPlay(vqSoundEvent::vq_endround);
  ShowQuestionFrame();
  gameState = 0;
  if (!TSettings::Instance()->HostMode) {
    tmrWaiting->SetEnabled(true);
  } else {
    HostModeEnableNextAction();
    HostModeSetHint(QStringLiteral("Нажмите \"Следующее действие\" для того, чтобы задать первый вопрос раунда."));
  }
  // tick restarts at 0, so tmrWaiting counts the new question's wait from zero.
  tick = 0;
}

void TF::tmrMechamizmTimer(TObject*) {
  if (mechanismPhase == 1) {
    if (leverFrame < kLastLeverFrame) ++leverFrame;
    if (leverFrame >= kLastLeverFrame) tmrMechamizm->SetEnabled(false);
  } else {
    if (leverFrame > 0) --leverFrame;
    if (leverFrame <= 0) tmrMechamizm->SetEnabled(false);
  }
  // The picture is reassigned on every tick, including the one that stops the timer, so the last
  // frame is always shown.
  imgLiver->Picture()->Assign(GfxCache::Instance()->Lever(static_cast<unsigned>(leverFrame)));
}
