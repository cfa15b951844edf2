// Screen animations: the pulse, the game-start splash, the hatch-ring slide, the background flash.
#include "game/MainForm.h"

void TF::tmrPulseAnimationTimer(TObject*) {}

void TF::tmrSplashTimer(TObject*) {}

void TF::tmrLightAnimationTimer(TObject*) {}

void TF::StartFlash(TColor) {}

void TF::tmrAnimateBackgroundTimer(TObject*) {}
