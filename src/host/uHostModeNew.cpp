// The host console window.
#include "host/uHostModeNew.h"

TfHostModeNew* fHostModeNew = nullptr;

TfHostModeNew::TfHostModeNew(TComponent* Owner) : TForm(Owner) {
  SetName("fHostModeNew");
  SetCaption("Варновик :: Пульт для ведущего");
  SetVisible(false);
  MainMenu1 = nullptr;
  mmHelp = nullptr;
  pnlRoundOne = pnlRoundTwo = pnlRoundThree = pnlRoundFour = pnlFinalRound = nullptr;
  gbQuestionBar = nullptr;
  lblQuestionText = nullptr;
  lblAnswer1Mark = lblAnswer2Mark = lblAnswer3Mark = lblAnswer4Mark = lblAnswer5Mark = nullptr;
  lblAnswer1 = lblAnswer2 = lblAnswer3 = lblAnswer4 = lblAnswer5 = nullptr;
  lblQuestionRemain = nullptr;
  lblFinalButtons = nullptr;
  btnFinalAcceptAsRight = btnFinalAcceptAsWrong = nullptr;
  gbCommentBlock = nullptr;
  lblQuestionComment = nullptr;
  btnNextAction = btnTime = nullptr;
  btnSelectPlayerOne = btnSelectPlayerTwo = btnSelectPlayerThree = btnSelectPlayerFour =
      btnSelectPlayerFive = nullptr;
  sbHostHints = nullptr;
  pnlInteractiveAnswersCount = nullptr;
  Label1 = nullptr;
  lstInteractivePlayers = nullptr;
  mMessages = nullptr;
  btnConnect = btnToggleTVScreen = btnShowQuestionAndAnswers = nullptr;
  pnlConnectionStatus = nullptr;
  idIRC_Client = new TIdIRC(this);
  tmrCheckConnection = nullptr;
}

TfHostModeNew::~TfHostModeNew() {
  if (fHostModeNew == this) fHostModeNew = nullptr;
}

void TfHostModeNew::btnNextActionClick(TObject*) {}
void TfHostModeNew::btnTimeClick(TObject*) {}
void TfHostModeNew::btnFinalAcceptAsRightClick(TObject*) {}
void TfHostModeNew::btnFinalAcceptAsWrongClick(TObject*) {}
void TfHostModeNew::btnSelectPlayerOneClick(TObject*) {}
void TfHostModeNew::btnSelectPlayerTwoClick(TObject*) {}
void TfHostModeNew::btnSelectPlayerThreeClick(TObject*) {}
void TfHostModeNew::btnSelectPlayerFourClick(TObject*) {}
void TfHostModeNew::btnSelectPlayerFiveClick(TObject*) {}
void TfHostModeNew::btnToggleTVScreenClick(TObject*) {}
void TfHostModeNew::FormClose(TObject*, TCloseAction&) {}
void TfHostModeNew::EnableNextAction() {}
void TfHostModeNew::SetRoundIndicator(int, int) {}
