// The final's state machine, the typed answer, going on or taking the money.
#include "game/MainForm.h"

void TF::tmrWaitingFinalTimer(TObject*) {}

void TF::edFinalAnswerKeyPress(TObject*, QChar&) {}

void TF::FinishFinalAnswer() {}

void TF::btnContinueGameClick(TObject*) {}

void TF::btnGetMoneyClick(TObject*) {}

void TF::imgContGameClick(TObject*) {}

void TF::imgTakeAMoneyClick(TObject*) {}

void TF::tmrFinalAnimateChosenHatchTimer(TObject*) {}
