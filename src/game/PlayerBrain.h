#pragma once
// A computer player: its two chances of answering right and the step of its current decision.
#include <boost/array.hpp>

class PlayerBrain {
public:
  PlayerBrain();

  // Takes the chances of a player type (0 human, 1..5 the computer levels); a type outside 0..5
  // raises std::out_of_range ("array<>: index out of range"). The decision step is kept.
  void SetLevel(int type);
  // A first draw against firstChance, then a second one against secondChance.
  bool AnswersRight();

  int phase;         // 0 the lever, 2 the final's place, 3 the final's go-on-or-take choice
  int firstChance;   // percent
  int secondChance;  // percent
};

// The chances of each player type, indexed 0 (human) to 5.
extern const boost::array<int, 6> firstChanceByLevel;
extern const boost::array<int, 6> secondChanceByLevel;
// Whether a player type is one the game knows: 0 a human, 1..5 a computer level.
inline bool KnownPlayerType(int type) { return type >= 0 && type < int(firstChanceByLevel.size()); }

// The decisions a computer player waits for, and the delay table: level 1..5 draws
// base + rand % spread (answer delays are seconds of the answer clock, the others ticks of the
// decision timer).
enum class Decision : int { RoundAnswer = 0, RoundPull = 1, FinalPull = 2, FinalPlace = 3, FinalChoice = 4 };
struct DelayRange {
  int base;
  int spread;
};
extern const boost::array<boost::array<DelayRange, 5>, 5> decisionDelays;  // [decision][level - 1]
// One draw from the table; a level outside 1..5 raises std::out_of_range.
int DrawDelay(Decision decision, int level);
// The type of player 0..4 as the settings give it: 0 a human, 1..5 a computer level.
int PlayerLevel(int player);
inline bool IsComputer(int player) { return PlayerLevel(player) != 0; }

// The five computer-player records, index = player number - 1; they live for the whole run.
extern boost::array<PlayerBrain, 5> brains;
