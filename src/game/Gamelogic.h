#pragma once
// The question on the game screen (drawn from the base, laid over the question panel, passed to
// the host console and the TV screen), the hatch and badge switches of a choice, the announcement
// of a chosen answer, the check of a typed final answer, and a player's money on the screens.
#include "core/Base.h"

#include <QString>

void HideQuestion();
// The question leaves the game screen, and in the same step the TV's bar, which the audience must
// never see holding a question the game screen has put away.
void PutQuestionAway();
void ShowQuestionFrame();
// Draws the next question of currentRound and shows it. When the base holds no question left for
// the round, the player is told so and the game is left for the menu (the draw returns false).
bool ShowRoundQuestion();
// Draws the question of the final stage TF.finalStage and shows it; false as above.
bool ShowFinalQuestion();
void EnableHatches(bool flag);
void EnableWaitingHatches();
void AnnounceAnswerResult();
// A player's (1..5) money on his label and, while the TV screen shows, on its label too.
void ShowMoney(int player);
// The same with a figure other than his money (the end of a show that adds a prize it does not count).
void ShowMoney(int player, int amount);
bool CheckAnswer(const QString& typed, const BaseQuestion& question);
QString ToLowerRu(const QString& text);

// The one-line-or-wrapped rule of the question label and its centring over the question panel.
void WrapAndCentreQuestion();
// The question label's top in the panel: its own place, or higher for a question of many lines.
void PlaceQuestionInPanel();
