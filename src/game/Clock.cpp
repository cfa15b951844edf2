// The answer clock and the computer players' answers.
#include "game/MainForm.h"

void TF::tmrTimeTimer(TObject*) {}
