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

// The five computer-player records, index = player number - 1; they live for the whole run.
extern boost::array<PlayerBrain, 5> brains;
