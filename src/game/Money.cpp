// Money counting: the bonus, a round's pay and transfer, the share, the final's prize.
#include "game/MainForm.h"

void TF::tmrMoneyTimer(TObject*) {}

void TF::TransferMoneyTick() {}

void TF::AddFinalPrizeTick() {}
