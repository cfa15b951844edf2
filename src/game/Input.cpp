// Keyboard and mouse: the game keys, the hatch clicks and the exit question.
#include "game/MainForm.h"

void TF::FormKeyDown(TObject*, Word&, TShiftState) {}

void TF::HatchClick(TObject*) {}

void TF::btnExitClick(TObject*) {}

void TF::ControlLabelClick(TObject*) {}
