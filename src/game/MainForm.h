#pragma once
// The game screen: the window TF (its one object F) with the board, the hatch ring, the player
// panel, the question panel, the clock, the prize display, the lever and the final's controls,
// the timers that drive the show, and the game state held on the window.
//
// The window's handlers live in one source file per concern: MainForm.cpp (building, layout,
// start and end of a game), AnswerDisplay.cpp, Rounds.cpp, Mechanism.cpp, Clock.cpp, Money.cpp,
// PlayerBrain.cpp, Final.cpp, Input.cpp and Animations.cpp.
#include "core/Base.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <QString>
#include <boost/array.hpp>
#include <boost/shared_ptr.hpp>

class TF : public TForm {
public:
  // Builds the window from its description; FormCreate then runs (F already names the window).
  explicit TF(TComponent* Owner);
  // Releases the runtime labels, then the window with its components.
  ~TF() override;

  // --- components, in the order of the window description ---
  // Board, hatches and players on the ring.
  TImage* imgPlace;
  TImage* imgHatch0;
  TImage* imgHatch3;
  TImage* imgHatch1;
  TImage* imgHatch2;
  TImage* imgHatch5;
  TImage* imgHatch4;
  TImage* imgPlayer1;
  TImage* imgPlayer2;
  TImage* imgPlayer3;
  TImage* imgPlayer4;
  TImage* imgPlayer5;
  TImage* imgLiver;
  TImage* imgSplash;
  // Player panel.
  TImage* imgPlayers;
  // Question panel and final answer.
  TImage* imgQuestion;
  TLabel* LabelQuestion;
  TLabel* lblRightAnswer;
  TEdit* edFinalAnswer;
  // Answer badges and the chosen-answer marker.
  TImage* imgNumber1;
  TImage* imgNumber2;
  TImage* imgNumber3;
  TImage* imgNumber4;
  TImage* imgNumber5;
  TImage* imgChAnsLeft;
  TImage* imgChoosenAnswer;
  TImage* imgChAnsRight;
  TLabel* ControlLabel;
  // Answer clock.
  TImage* imgTicker;
  TImage* imgTimer;
  TLabel* lblTimer;
  // Viewer-answer pulse.
  TImage* imgPulseBar;
  TImage* imgPulse;
  TLabel* lblInteractiveAnswersCount;
  // Prize and money display.
  TImage* imgTotalPrize;
  TLabel* LabelMoney;
  TImage* imgBorder;
  // Mechanism buttons, final buttons, exit.
  TButton* btnMechStart;
  TButton* btnMechStop;
  TButton* btnGetMoney;
  TButton* btnContinueGame;
  TImage* imgContGame;
  TImage* imgTakeAMoney;
  TLabel* lblExit;
  TButton* btnExit;
  // Host-mode hint and idle components.
  TLabel* lblHostModeHint;
  TMemo* mlog;
  TButton* Button1;
  // Timers.
  TTimer* tmrRotator;
  TTimer* tmrWaiting;
  TTimer* tmrMoney;
  TTimer* tmrTime;
  TTimer* tmrLog;
  TTimer* tmrWaitingFinal;
  TTimer* tmrPulseAnimation;
  TTimer* tmrMechamizm;
  TTimer* tmrSplash;
  TTimer* tmrDecided;
  TTimer* tmrLightAnimation;
  TTimer* tmrAnimateBackground;
  TTimer* tmrFinalAnimateChosenHatch;

  // --- game state ---
  int gameState = 0;     // 0..13 the rounds, 20..28 the final; 12 parked after the final
  int chosenAnswer = 0;  // shown slot 0..4; 255 window open, nothing chosen; -1 time-out
  boost::array<int, 6> money = {};  // [1..5] the players; [0] the amount being counted
  BaseQuestion currentQuestion;
  int tick = 0;             // shared by tmrWaiting, tmrWaitingFinal and tmrDecided
  int splashTick = 0;       // tmrSplash's own count, so the splash never moves a machine's tick
  int rightAnswerSlot = 0;  // shown slot 0..4 of the right answer
  int mechanismOperator = 0;  // 0-based player whose chat commands work the mechanism; -1 none
  int shownRound = 0;         // round of the answers shown last
  boost::array<bool, 6> isPlayerInGame = {};  // [1..5] players; [0] the answer window is open
  int finalStage = 0;  // 0 outside the final; 1..3

  // The fifteen runtime labels: [player - 1] or [answer slot].
  boost::array<boost::shared_ptr<TLabel>, 5> moneyLabels;
  boost::array<boost::shared_ptr<TLabel>, 5> nameLabels;
  boost::array<boost::shared_ptr<TLabel>, 5> answerLabels;

  // --- window, layout, start and end of a game (MainForm.cpp) ---
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormHide(TObject* Sender);
  boost::shared_ptr<TLabel> MakeLabel();
  void PlaceLabel(const boost::shared_ptr<TLabel>& label, int top, int left, int width,
                  const QString& text, int height, bool visible);
  void LoadGraphic();
  void ResetPlayers();
  void SetQuestionsPerRound(int round1, int round2, int round3, int round4);
  // Stops every timer of the game, the animations too, and puts back what a slide or flash cut
  // short leaves (leaving a game): nothing of it may act in the next one.
  void StopGameTimers();

  // --- answers on screen (AnswerDisplay.cpp) ---
  void ShuffleAnswers();
  void ShowAnswers();
  void LayoutAnswers();
  void PlaceAnswerMarker(int slot);

  // --- rounds and round outcome (Rounds.cpp) ---
  void tmrWaitingTimer(TObject* Sender);
  void NextAction();
  int PickAnswerer();
  void ClearQuestion();

  // --- mechanism (Mechanism.cpp) ---
  void imgLiverClick(TObject* Sender);
  void btnMechStartClick(TObject* Sender);
  void btnMechStopClick(TObject* Sender);
  void StopRotator();
  void tmrRotatorTimer(TObject* Sender);
  void tmrMechamizmTimer(TObject* Sender);

  // --- answer clock (Clock.cpp) ---
  void tmrTimeTimer(TObject* Sender);

  // --- money (Money.cpp) ---
  void tmrMoneyTimer(TObject* Sender);
  void TransferMoneyTick();
  void AddFinalPrizeTick();
  // Pays at once what a running count still owes and runs its end, so no count carries into the
  // show's next step however late its ticks come.
  void FinishMoneyCount();

  // --- computer players (PlayerBrain.cpp) ---
  void tmrDecidedTimer(TObject* Sender);

  // --- final (Final.cpp) ---
  void tmrWaitingFinalTimer(TObject* Sender);
  void edFinalAnswerKeyPress(TObject* Sender, QChar& Key);
  void FinishFinalAnswer();
  // The final's answer is closed: on to the check.
  void CloseFinalAnswer();
  // The finalist's answer is still open: a verdict may close it.
  bool FinalAnswerOpen() const { return gameState == 22; }
  void btnContinueGameClick(TObject* Sender);
  void btnGetMoneyClick(TObject* Sender);
  void imgContGameClick(TObject* Sender);
  void imgTakeAMoneyClick(TObject* Sender);
  void tmrFinalAnimateChosenHatchTimer(TObject* Sender);

  // --- keyboard and mouse (Input.cpp) ---
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void HatchClick(TObject* Sender);
  void btnExitClick(TObject* Sender);
  void ControlLabelClick(TObject* Sender);

  // --- animations (Animations.cpp) ---
  void tmrPulseAnimationTimer(TObject* Sender);
  void tmrSplashTimer(TObject* Sender);
  void tmrLightAnimationTimer(TObject* Sender);
  void StartFlash(TColor colour);
  void tmrAnimateBackgroundTimer(TObject* Sender);

private:
  // The window description: creates every component with its design properties.
  void CreateComponents();
};

extern TF* F;

// n as decimal text ("%i").
QString FormatInt(int n);
