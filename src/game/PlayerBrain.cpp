// Computer players: their levels, their right-or-wrong draw and the decision timer.
#include "game/PlayerBrain.h"

#include "game/MainForm.h"

const boost::array<int, 6> firstChanceByLevel = {{0, 30, 33, 70, 8, 100}};
const boost::array<int, 6> secondChanceByLevel = {{0, 10, 20, 30, 25, 5}};

PlayerBrain::PlayerBrain() : phase(0), firstChance(0), secondChance(0) {}

void PlayerBrain::SetLevel(int type) {
  // at() refuses a type outside the tables, as a bad value in the settings must not pass.
  firstChance = firstChanceByLevel.at(static_cast<size_t>(type));
  secondChance = secondChanceByLevel.at(static_cast<size_t>(type));
}

bool PlayerBrain::AnswersRight() { return false; }

void TF::tmrDecidedTimer(TObject*) {}
