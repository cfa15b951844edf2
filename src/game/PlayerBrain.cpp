// Computer players: their levels, their right-or-wrong draw, their delays and the decision timer.
#include "game/PlayerBrain.h"

#include "game/GameState.h"
#include "core/Settings_impl.h"
#include "game/MainForm.h"
#include "platform/Random.h"

const boost::array<int, 6> firstChanceByLevel = {{0, 30, 33, 70, 8, 100}};
const boost::array<int, 6> secondChanceByLevel = {{0, 10, 20, 30, 25, 5}};

// Rows: the decisions in the order of Decision; columns: levels 1 to 5.
const boost::array<boost::array<DelayRange, 5>, 5> decisionDelays = {{
    {{{2, 20}, {7, 13}, {7, 9}, {5, 6}, {1, 4}}},       // answer in a round
    {{{10, 31}, {10, 21}, {5, 16}, {5, 11}, {1, 11}}},  // stop of the mechanism in a round
    {{{5, 41}, {5, 31}, {5, 21}, {1, 16}, {1, 11}}},    // stop of the mechanism in the final
    {{{2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 3}}},         // place in the final
    {{{1, 15}, {1, 12}, {1, 10}, {1, 7}, {1, 4}}},      // go on or take the money
}};

int DrawDelay(Decision decision, int level) {
  const DelayRange& range =
      decisionDelays.at(static_cast<size_t>(decision)).at(static_cast<size_t>(level - 1));
  return range.base + Random(range.spread);
}

int PlayerLevel(int player) {
  return TSettings::Instance()->PlayerType.at(static_cast<size_t>(player));
}

PlayerBrain::PlayerBrain() : phase(0), firstChance(0), secondChance(0) {}

void PlayerBrain::SetLevel(int type) {
  // at() refuses a type outside the tables, as a bad value in the settings must not pass.
  firstChance = firstChanceByLevel.at(static_cast<size_t>(type));
  secondChance = secondChanceByLevel.at(static_cast<size_t>(type));
}

bool PlayerBrain::AnswersRight() {
  if (Random(100) <= firstChance) return true;
  return Random(100) <= secondChance;
}

void TF::tmrDecidedTimer(TObject*) {
  ++tick;
  if (tick != decisionDelay) return;

  if (actingBrain == -1) {
    // The game's own pull: a round ended without a leader.
    imgLiverClick(imgLiver);
    tmrDecided->SetEnabled(false);
    if (currentRound >= 1 && currentRound <= 4) tick = 0;
    return;
  }

  PlayerBrain& brain = brains.at(static_cast<size_t>(actingBrain));
  switch (brain.phase) {
    case 0:
      imgLiverClick(imgLiver);
      if (finalStage > 0) {
        tick = 0;
        decisionDelay = DrawDelay(Decision::FinalPlace, PlayerLevel(actingBrain));
        brain.phase = 2;
      }
      if (currentRound >= 1 && currentRound <= 4) {
        // The stop has put the round machine into state 7 or 9; it counts from 0.
        tick = 0;
        tmrDecided->SetEnabled(false);
      }
      break;
    case 2:
      tick = 18;
      tmrDecided->SetEnabled(false);
      HatchClick(hatchImages[static_cast<size_t>(Random(6))]);
      break;
    case 3:
      if (brain.AnswersRight())
        imgContGameClick(nullptr);
      else
        imgTakeAMoneyClick(nullptr);
      break;
    default:
      break;
  }
}
