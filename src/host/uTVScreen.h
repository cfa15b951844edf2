#pragma once
// The TV screen: the audience view of the show, laid out for a 1920 x 1061 client area.
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <QString>
#include <boost/array.hpp>
#include <boost/shared_ptr.hpp>

class TfTVScreen : public TForm {
public:
  explicit TfTVScreen(TComponent* Owner);
  // Releases the badges, the answers, the names and the money labels, then the window.
  ~TfTVScreen() override;

  // In drawing order: later ones lie on top. The game screen writes some of them directly.
  TImage* imgBackground;
  TImage* imgPlayers;
  TLabel* labelMoneyPlayer1;
  TLabel* labelMoneyPlayer2;
  TLabel* labelMoneyPlayer3;
  TLabel* labelMoneyPlayer4;
  TLabel* labelMoneyPlayer5;
  TLabel* labelPlayer1;
  TLabel* labelPlayer2;
  TLabel* labelPlayer3;
  TLabel* labelPlayer4;
  TLabel* labelPlayer5;
  TImage* imgQuestionBar;
  TLabel* LabelQuestion;
  TImage* __imgLayoutRound1;
  TImage* __imgLayoutRound2;
  TImage* __imgLayoutRound3;
  TImage* __imgLayoutRoundDuel;
  TImage* imgTimerBar;
  TLabel* labelTimerQ;
  TImage* imgTicker;
  TLabel* LabelAnswer1;
  TLabel* LabelAnswer2;
  TLabel* LabelAnswer3;
  TLabel* LabelAnswer4;
  TLabel* LabelAnswer5;
  TImage* imgAnswer1;
  TImage* imgAnswer2;
  TImage* imgAnswer3;
  TImage* imgAnswer4;
  TImage* imgAnswer5;
  TImage* __imgQNormal;
  TImage* __imgQCorrect;
  TImage* __imgQWrong;
  TImage* imgInteractivePulseBar;
  TImage* imgInteractivePulse;
  TLabel* lblInteractiveAnswersCount;
  TLabel* lblInteractiveInfo;
  TImage* imgChosenAnswerLeft;
  TImage* imgChosenAnswerRight;
  TImage* imgChosenAnswerFill;
  TImage* __imgLayoutRoundFinal;

  // Bound to the window's own labels and badges at the first showing; index = player - 1 or slot.
  boost::array<boost::shared_ptr<TLabel>, 5> moneyLabels;
  boost::array<boost::shared_ptr<TLabel>, 5> nameLabels;
  boost::array<boost::shared_ptr<TLabel>, 5> answerLabels;
  boost::array<boost::shared_ptr<TImage>, 5> answerBadges;

  void FormShow(TObject* Sender);
  void LayoutAnswers(int round);
  void ShowChosenAnswer(int slot);
  void SetAnswersCount(int n);
  void ShowInteractive();
  void HideInteractive();

  // The window's own labels and badges by player or slot (0 to 4), bound or not.
  TLabel* MoneyLabel(int i) const;
  TLabel* NameLabel(int i) const;
  TLabel* AnswerLabel(int s) const;
  TImage* AnswerBadge(int s) const;

private:
  void BindArrays();
  void SetInteractiveVisible(bool on);
};

extern TfTVScreen* fTVScreen;

void TVScreenShowQuestion(const QString& text);
// Between rounds: no question, answers, badges, frame or viewer block on the bar.
void TVScreenClearQuestion();
// Between games: the round-1 cards, each at 0, and no question, answers, badges, frame or viewer block.
void TVScreenClearShow();
// layout 1..3 the rounds, 4 round 4, 5 the final.
void TVScreenSetRoundLayout(int layout);
// asker and answerer are 0-based players.
void TVScreenSetDuelLayout(int asker, int answerer);
// Sets the answer label's left, width, text and visibility (its top is the answer layout's).
void TVScreenSetAnswerLabel(boost::shared_ptr<TLabel> label, int top, int left, int width,
                            const QString& text, bool visible);
