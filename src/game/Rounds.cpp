// The round state machine, the host's next action, the computer asker's choice and the round outcome.
#include "game/MainForm.h"

void TF::tmrWaitingTimer(TObject*) {}

void TF::NextAction() {}

int TF::PickAnswerer() { return 0; }

void TF::ClearQuestion() {}
