#pragma once
// The round machine's steps after a stop of the mechanism, at a round's end and at a round's
// opening (states 7 to 13), and what the question panel needs from both halves of the machine.
class TF;

// Runs the step of F's current state 7..13 whose tick has just been reached.
void RunRoundOutcomeStep(TF& f);

// Whether the show waits for the host's buttons at each step.
bool HostModeOn();
// Whether the TV screen is up, so that its figures and pictures are to be written.
bool TvScreenShown();
// The frame around an answer slot, on the game screen and on the visible TV screen.
void ShowAnswerMarker(TF& f, int slot);
