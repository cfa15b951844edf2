#pragma once
// The host console: the window from which a human host runs the show, and its chat link.
// The show writes to it only through the HostMode... operations (Uhostmode.h).
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/IdIRC.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

#include <QString>
#include <array>

class TfHostModeNew : public TForm {
public:
  explicit TfHostModeNew(TComponent* Owner);
  ~TfHostModeNew() override;

  TMainMenu* MainMenu1;
  TMenuItem* mmHelp;

  // Round indicator.
  TPanel* pnlRoundOne;
  TPanel* pnlRoundTwo;
  TPanel* pnlRoundThree;
  TPanel* pnlRoundFour;
  TPanel* pnlFinalRound;

  // Question block.
  TGroupBox* gbQuestionBar;
  TLabel* lblQuestionText;
  TLabel* lblAnswer1Mark;
  TLabel* lblAnswer2Mark;
  TLabel* lblAnswer3Mark;
  TLabel* lblAnswer4Mark;
  TLabel* lblAnswer5Mark;
  TLabel* lblAnswer1;
  TLabel* lblAnswer2;
  TLabel* lblAnswer3;
  TLabel* lblAnswer4;
  TLabel* lblAnswer5;
  TLabel* lblQuestionRemain;

  // Final verdict.
  TLabel* lblFinalButtons;
  TButton* btnFinalAcceptAsRight;
  TButton* btnFinalAcceptAsWrong;

  // Note for the host.
  TGroupBox* gbCommentBlock;
  TLabel* lblQuestionComment;

  // Show control.
  TButton* btnNextAction;
  TButton* btnTime;
  TButton* btnSelectPlayerOne;
  TButton* btnSelectPlayerTwo;
  TButton* btnSelectPlayerThree;
  TButton* btnSelectPlayerFour;
  TButton* btnSelectPlayerFive;
  TStatusBar* sbHostHints;

  // Viewers.
  TPanel* pnlInteractiveAnswersCount;
  TLabel* Label1;
  TListBox* lstInteractivePlayers;

  // Chat and TV.
  TMemo* mMessages;
  TButton* btnConnect;
  TButton* btnToggleTVScreen;
  TPanel* pnlConnectionStatus;
  TButton* btnShowQuestionAndAnswers;
  TIdIRC* idIRC_Client;
  TTimer* tmrCheckConnection;

  // Show handlers (uHostModeNew.cpp).
  void btnNextActionClick(TObject* Sender);
  void btnTimeClick(TObject* Sender);
  void btnFinalAcceptAsRightClick(TObject* Sender);
  void btnFinalAcceptAsWrongClick(TObject* Sender);
  void btnSelectPlayerOneClick(TObject* Sender);
  void btnSelectPlayerTwoClick(TObject* Sender);
  void btnSelectPlayerThreeClick(TObject* Sender);
  void btnSelectPlayerFourClick(TObject* Sender);
  void btnSelectPlayerFiveClick(TObject* Sender);
  void btnToggleTVScreenClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void EnableNextAction();
  void SetRoundIndicator(int round, int count);

  // Answer line 1 to 5 (slot 0 to 4): its number mark and its text.
  struct AnswerLine {
    TLabel* mark;
    TLabel* text;
  };
  std::array<AnswerLine, 5> AnswerLines() const;
  // Shows the question whole: the text takes the lines it needs and the answer lines make room.
  void SetQuestionText(const QString& text);

  // Chat link (uHostModeNewChat.cpp).
  void btnConnectClick(TObject* Sender);
  void tmrCheckConnectionTimer(TObject* Sender);
  void idIRC_ClientRaw(TObject* ASender, bool AIn, const QString& AMessage);
  void idIRC_ClientPrivateMessage(TObject* ASender, const QString& ANickname, const QString& AHost,
                                  const QString& ATarget, const QString& AMessage);
  void idIRC_ClientJoin(TObject* ASender, const QString& ANickname, const QString& AHost,
                        const QString& AChannel);
  void idIRC_ClientPart(TObject* ASender, const QString& ANickname, const QString& AHost,
                        const QString& AChannel, const QString& APartMessage);
  void btnShowQuestionAndAnswersClick(TObject* Sender);
  void CountViewerAnswer();
  // Sends one line to the channel when connected (the time button's line, the broadcasts).
  void SayToChannel(const QString& text);
};

extern TfHostModeNew* fHostModeNew;
