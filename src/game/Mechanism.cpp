// The mechanism: the lever, the running lights and their stop.
#include "game/MainForm.h"

void TF::imgLiverClick(TObject*) {}

void TF::btnMechStartClick(TObject*) {}

void TF::btnMechStopClick(TObject*) {}

void TF::StopRotator() {}

void TF::tmrRotatorTimer(TObject*) {}

void TF::tmrMechamizmTimer(TObject*) {}
