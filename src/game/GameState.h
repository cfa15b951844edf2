#pragma once
// The game screen's module-level state: one instance of each for the whole run. The fields of
// the one game screen F are in MainForm.h.
#include "platform/Graphics.h"

#include <QString>
#include <boost/array.hpp>

class TImage;

// -1 an asker spin is pending, 0 its landing is pending, 1..4 the round, 5 a final question.
extern int currentRound;
// The lit hatch 0..5: the asker's in the rounds (0 none), the finalist's place in the final.
extern int currentHatch;
// The chosen answerer's hatch 1..5 (in a sudden death the opened hatch); 255 none.
extern int chooseplayer;
// 0-based index of the richest player at the last end of a round's questions; -1 none or a tie.
extern int leader;
// 0-based index of the player in the final.
extern int finalist;
extern int questionsLeft;
extern boost::array<int, 4> questionsPerRound;  // rounds 1..4
extern int secondsLeft;
extern int revealDelay;    // ticks from the mechanism's stop to the outcome
extern int decisionDelay;  // ticks (or clock seconds) before a computer player acts
extern int moneyStep;
extern int moneyMode;
extern int savedRound;     // the round kept while a tie's asker spin runs; 0 none
extern bool firstQuestion;
extern bool awaitingChoice;
extern int actingBrain;    // the computer player whose decision runs; -1 the game itself
extern int mechanismPhase; // 0 idle, 1 spinning, 2 stopped
extern int rotatorInterval;
extern int leverFrame;     // 0..12
extern bool showingForm;   // set while the show handler applies the window mode
extern boost::array<int, 5> answerPool;
extern boost::array<int, 5> answerOrder;  // [slot] = index into the question's answers
// Scratch of the searches for the richest player: the highest sum and how many hold it.
extern int richestSum;
extern int richestCount;
extern boost::array<bool, 6> openHatches;  // the hatches the mechanism has drawn to open
extern bool lightDirection;                 // phase of the hatch-ring slide
extern TColor flashColor;                   // 255 red, 0xFF00 green, 0 fading back
extern int pulseFrame;                      // next pulse frame 0..55
// The keys of each hatch: the digit row's key and the keypad's (0x61..0x66 = 'a'..'f').
extern const boost::array<QString, 6> hatchKeys;

// The game screen's images by number, filled once when F is created.
extern boost::array<TImage*, 5> playerImages;  // [player - 1]
extern boost::array<TImage*, 6> hatchImages;   // [hatch]
extern boost::array<TImage*, 5> numberImages;  // [answer slot]
