// The game screen's module-level state with its values at program start.
#include "game/GameState.h"

#include "game/PlayerBrain.h"

int currentRound = 0;
int currentHatch = 0;
int chooseplayer = 0;
int leader = 0;
int finalist = 0;
int questionsLeft = 0;
boost::array<int, 4> questionsPerRound = {{0, 0, 0, 0}};
int secondsLeft = 0;
int revealDelay = 0;
int decisionDelay = 0;
int moneyStep = 0;
int moneyMode = 0;
int savedRound = 0;
bool firstQuestion = true;
bool awaitingChoice = true;
int actingBrain = -1;
int mechanismPhase = 0;
int rotatorInterval = 50;
int leverFrame = 1;
bool showingForm = false;
boost::array<int, 5> answerPool = {{0, 0, 0, 0, 0}};
boost::array<int, 5> answerOrder = {{0, 0, 0, 0, 0}};
int richestSum = 0;
int richestCount = 0;
boost::array<bool, 6> openHatches = {{false, false, false, false, false, false}};
bool lightDirection = false;
TColor flashColor = 0;
int pulseFrame = 0;
const boost::array<QString, 6> hatchKeys = {{"6f", "1a", "2b", "3c", "4d", "5e"}};

boost::array<TImage*, 5> playerImages = {};
boost::array<TImage*, 6> hatchImages = {};
boost::array<TImage*, 5> numberImages = {};

// Built before the entry routine runs, all fields zero; nothing releases them.
boost::array<PlayerBrain, 5> brains;
