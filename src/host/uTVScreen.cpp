// The TV screen window and its layout operations.
#include "host/uTVScreen.h"

TfTVScreen* fTVScreen = nullptr;

namespace {
template <class T>
T* Make(TfTVScreen* form, const char* name, int left, int top, int width, int height,
        bool visible) {
  T* c = new T(form);
  c->SetName(QString::fromLatin1(name));
  c->SetParent(form);
  c->SetBounds(left, top, width, height);
  c->SetVisible(visible);
  return c;
}
}  // namespace

TfTVScreen::TfTVScreen(TComponent* Owner) : TForm(Owner) {
  SetName("fTVScreen");
  SetCaption("fTVScreen");
  SetVisible(false);
  SetClientWidth(1920);
  SetClientHeight(1061);
  imgPlayers = Make<TImage>(this, "imgPlayers", 0, 0, 1920, 1061, true);
  labelMoneyPlayer1 = Make<TLabel>(this, "labelMoneyPlayer1", 625, 498, 665, 54, true);
  labelMoneyPlayer2 = Make<TLabel>(this, "labelMoneyPlayer2", 996, 498, 624, 54, true);
  labelMoneyPlayer3 = Make<TLabel>(this, "labelMoneyPlayer3", 570, 48, 412, 54, true);
  labelMoneyPlayer4 = Make<TLabel>(this, "labelMoneyPlayer4", 1090, 48, 308, 54, true);
  labelMoneyPlayer5 = Make<TLabel>(this, "labelMoneyPlayer5", 1449, 48, 236, 54, true);
  for (TLabel* l : {labelMoneyPlayer1, labelMoneyPlayer2, labelMoneyPlayer3, labelMoneyPlayer4,
                    labelMoneyPlayer5}) {
    l->SetAutoSize(false);
    l->SetCaption("0");
  }
  labelPlayer1 = Make<TLabel>(this, "labelPlayer1", 641, 184, 100, 28, true);
  labelPlayer2 = Make<TLabel>(this, "labelPlayer2", 1535, 184, 100, 28, true);
  labelPlayer3 = Make<TLabel>(this, "labelPlayer3", 570, 26, 100, 28, true);
  labelPlayer4 = Make<TLabel>(this, "labelPlayer4", 1090, 26, 100, 28, true);
  labelPlayer5 = Make<TLabel>(this, "labelPlayer5", 1449, 26, 100, 28, true);
  int n = 1;
  for (TLabel* l : {labelPlayer1, labelPlayer2, labelPlayer3, labelPlayer4, labelPlayer5})
    l->SetCaption(QString("Player %1").arg(n++));
  imgQuestionBar = Make<TImage>(this, "imgQuestionBar", 259, 587, 1402, 342, true);
  LabelQuestion = Make<TLabel>(this, "LabelQuestion", 300, 631, 100, 28, false);
  imgTimerBar = Make<TImage>(this, "imgTimerBar", 885, 484, 150, 150, true);
  labelTimerQ = Make<TLabel>(this, "labelTimerQ", 912, 496, 97, 113, true);
  labelTimerQ->SetAutoSize(false);
  labelTimerQ->SetCaption("20");
  imgTicker = Make<TImage>(this, "imgTicker", 908, 496, 126, 121, true);
  LabelAnswer1 = Make<TLabel>(this, "LabelAnswer1", 570, 799, 100, 28, false);
  LabelAnswer2 = Make<TLabel>(this, "LabelAnswer2", 898, 799, 100, 28, false);
  LabelAnswer3 = Make<TLabel>(this, "LabelAnswer3", 1218, 799, 100, 28, false);
  LabelAnswer4 = Make<TLabel>(this, "LabelAnswer4", 722, 847, 100, 28, false);
  LabelAnswer5 = Make<TLabel>(this, "LabelAnswer5", 1090, 847, 100, 28, false);
  n = 1;
  for (TLabel* l : {LabelAnswer1, LabelAnswer2, LabelAnswer3, LabelAnswer4, LabelAnswer5})
    l->SetCaption(QString("LabelAnswer%1").arg(n++));
  imgAnswer1 = Make<TImage>(this, "imgAnswer1", 525, 799, 31, 29, false);
  imgAnswer2 = Make<TImage>(this, "imgAnswer2", 853, 799, 31, 29, false);
  imgAnswer3 = Make<TImage>(this, "imgAnswer3", 1173, 799, 31, 29, false);
  imgAnswer4 = Make<TImage>(this, "imgAnswer4", 677, 847, 31, 29, false);
  imgAnswer5 = Make<TImage>(this, "imgAnswer5", 1045, 847, 31, 29, false);
  __imgQNormal = Make<TImage>(this, "__imgQNormal", 0, 0, 1402, 342, false);
  __imgQCorrect = Make<TImage>(this, "__imgQCorrect", 0, 0, 1402, 342, false);
  __imgQWrong = Make<TImage>(this, "__imgQWrong", 0, 0, 1402, 342, false);
  imgInteractivePulseBar = Make<TImage>(this, "imgInteractivePulseBar", 1563, 847, 122, 122, false);
  imgInteractivePulse = Make<TImage>(this, "imgInteractivePulse", 1571, 855, 106, 106, false);
  lblInteractiveAnswersCount =
      Make<TLabel>(this, "lblInteractiveAnswersCount", 1571, 872, 106, 35, false);
  lblInteractiveAnswersCount->SetAutoSize(false);
  lblInteractiveAnswersCount->SetCaption("0");
  imgChosenAnswerLeft = Make<TImage>(this, "imgChosenAnswerLeft", 510, 788, 14, 51, false);
  imgChosenAnswerRight = Make<TImage>(this, "imgChosenAnswerRight", 760, 788, 14, 51, false);
  imgChosenAnswerFill = Make<TImage>(this, "imgChosenAnswerFill", 524, 788, 236, 51, false);
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

TfTVScreen::~TfTVScreen() {
  for (auto& p : answerBadges) p.reset();
  for (auto& p : answerLabels) p.reset();
  for (auto& p : nameLabels) p.reset();
  for (auto& p : moneyLabels) p.reset();
  if (fTVScreen == this) fTVScreen = nullptr;
}

void TfTVScreen::FormShow(TObject*) {
  // The arrays share the window's own labels and badges from the first showing on.
  if (!moneyLabels[0]) {
    TLabel* l[5] = {labelMoneyPlayer1, labelMoneyPlayer2, labelMoneyPlayer3, labelMoneyPlayer4,
                    labelMoneyPlayer5};
    for (int i = 0; i < 5; ++i) moneyLabels[i].reset(l[i]);
  }
  if (!nameLabels[0]) {
    TLabel* l[5] = {labelPlayer1, labelPlayer2, labelPlayer3, labelPlayer4, labelPlayer5};
    for (int i = 0; i < 5; ++i) nameLabels[i].reset(l[i]);
  }
  if (!answerBadges[0]) {
    TImage* b[5] = {imgAnswer1, imgAnswer2, imgAnswer3, imgAnswer4, imgAnswer5};
    for (int i = 0; i < 5; ++i) answerBadges[i].reset(b[i]);
  }
  if (!answerLabels[0]) {
    TLabel* l[5] = {LabelAnswer1, LabelAnswer2, LabelAnswer3, LabelAnswer4, LabelAnswer5};
    for (int i = 0; i < 5; ++i) answerLabels[i].reset(l[i]);
  }
  TVScreenSetRoundLayout(1);
}

void TfTVScreen::LayoutAnswers(int) {}

void TfTVScreen::ShowChosenAnswer(int) {}

void TfTVScreen::SetAnswersCount(int) {}

void TfTVScreen::ShowInteractive() {}

void TfTVScreen::HideInteractive() {}

void TVScreenShowQuestion(const QString&) {}

void TVScreenSetRoundLayout(int) {}

void TVScreenSetDuelLayout(int, int) {}

void TVScreenSetAnswerLabel(boost::shared_ptr<TLabel> label, int, int left, int width,
                            const QString& text, bool visible) {
  if (!label) return;
  label->SetLeft(left);
  label->SetWidth(width);
  label->SetCaption(text);
  label->SetTransparent(true);
  label->SetVisible(visible);
}
