// The game screen window: construction, the runtime labels, the board reset, the layout rule,
// and the start and end of a game.
#include "game/MainForm.h"

#include "core/Audio.h"
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "core/WindowModes.h"
#include "game/GameState.h"
#include "game/Gamelogic.h"
#include "game/Hatches.h"
#include "game/PlayerBrain.h"
#include "game/RoundOutcome.h"
#include "host/Uhostmode.h"
#include "host/uTVScreen.h"
#include "platform/DesignFont.h"

TF* F = nullptr;

namespace {
int Half(int n) { return n / 2; }

const QString kOpeningSpinHint =
    QStringLiteral("Нажмите \"Пробел\" в окне с игрой для того, чтобы привести в действие механизм.");

// No asker spin is pending any more, and none keeps a round for its landing: a tie's spin left
// before it landed must not send the next game's opening spin into that round.
void ForgetAskerSpin() {
  currentRound = -1;
  savedRound = 0;
}
}  // namespace

QString FormatInt(int n) { return QString::number(n); }

TF::TF(TComponent* Owner) : TForm(Owner) {
  CreateComponents();
  currentQuestion = BaseQuestion();
}

TF::~TF() {
  for (auto& l : answerLabels) l.reset();
  for (auto& l : nameLabels) l.reset();
  for (auto& l : moneyLabels) l.reset();
  currentQuestion.comment.clear();
  currentQuestion.answers.clear();
  currentQuestion.text.clear();
  if (F == this) F = nullptr;
}

void TF::FormCreate(TObject*) {
  playerImages = {{imgPlayer1, imgPlayer2, imgPlayer3, imgPlayer4, imgPlayer5}};
  numberImages = {{imgNumber1, imgNumber2, imgNumber3, imgNumber4, imgNumber5}};
  hatchImages = {{imgHatch0, imgHatch1, imgHatch2, imgHatch3, imgHatch4, imgHatch5}};
  for (int i = 0; i < 5; ++i) {
    moneyLabels[i] = MakeLabel();
    moneyLabels[i]->SetAlignment(taRightJustify);
    nameLabels[i] = MakeLabel();
    nameLabels[i]->SetAlignment(taCenter);
    answerLabels[i] = MakeLabel();
    answerLabels[i]->SetAlignment(taLeftJustify);
    answerLabels[i]->BringToFront();
    // The rules promise that a left click on an answer gives it, and a click on a name chooses
    // that player; both go through the same handler as the keys.
    nameLabels[i]->OnClick = [this](TObject* Sender) { ControlLabelClick(Sender); };
    answerLabels[i]->OnClick = [this](TObject* Sender) { ControlLabelClick(Sender); };
  }
  for (TImage* h : hatchImages) {
    h->SetWidth(160);
    h->SetHeight(160);
  }
}

boost::shared_ptr<TLabel> TF::MakeLabel() {
  boost::shared_ptr<TLabel> label(new TLabel(this));
  label->SetParent(this);
  TFont& font = label->Font();
  font.SetName(QStringLiteral("ARIAL"));
  font.SetSize(12);
  font.SetStyle(fsBold);
  font.SetColor(clWhite);
  font.SetCharset(RUSSIAN_CHARSET);
  label->SetAutoSize(true);
  return label;
}

void TF::PlaceLabel(const boost::shared_ptr<TLabel>& label, int top, int left, int width,
                    const QString& text, int height, bool visible) {
  label->SetTop(top);
  label->SetLeft(left);
  label->SetWidth(width);
  label->SetHeight(height);
  label->SetCaption(text);
  label->SetTransparent(true);
  label->SetVisible(visible);
}

void TF::LoadGraphic() {
  boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
  imgPlace->Picture()->Assign(gfx->place.get());
  tick = 0;
  imgSplash->Picture()->Assign(gfx->Splash(1));
  EnableHatches(false);
  tmrWaiting->SetEnabled(false);
  imgTotalPrize->Hide();
  TSettings* settings = TSettings::Instance();
  Constraints().SetMinWidth(settings->MinWidth);
  Constraints().SetMinHeight(settings->MinHeight);
  btnMechStart->SetEnabled(true);
  edFinalAnswer->Hide();
  for (TImage* n : numberImages) n->Hide();
  imgChoosenAnswer->Hide();
  imgQuestion->Picture()->Assign(gfx->quest.get());
  btnMechStop->SetEnabled(false);
  leader = -1;
  mechanismOperator = -1;
  lightTick = 0;
  isPlayerInGame[0] = false;
}

void TF::FormResize(TObject*) {
  if (showingForm) return;
  boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
  ClampToScreen(this);
  const int cw = ClientWidth(), ch = ClientHeight();
  const int w = Width(), h = Height();

  imgQuestion->SetLeft(Half(cw - imgQuestion->Width()));
  imgQuestion->SetTop(ch - imgQuestion->Height() - 50);
  imgBorder->SetLeft(Half(cw - imgBorder->Width()));
  imgBorder->SetTop(ch - imgBorder->Height());
  imgPlace->SetLeft(Half(cw - imgPlace->Width()));
  imgPlace->SetTop(50);
  imgPlayers->SetTop(0);
  imgPlayers->SetLeft(cw - imgPlayers->Width());
  imgTotalPrize->SetTop(imgQuestion->Top() - 28);
  imgTotalPrize->SetLeft(imgQuestion->Left() + 163);
  if (finalStage >= 1) imgTotalPrize->SetTop(imgBorder->Top() + 30);
  LabelMoney->SetTop(imgTotalPrize->Top() + 10);
  LabelMoney->SetLeft(imgTotalPrize->Left() + 9);

  // The hatch ring around the place: the lefts first, then the tops.
  const int p = imgPlace->Left(), q = imgPlace->Top();
  imgHatch3->SetLeft(p + 116);
  imgHatch4->SetLeft(p + 225);
  imgHatch5->SetLeft(p + 225);
  imgHatch0->SetLeft(p + 116);
  imgHatch1->SetLeft(p + 8);
  imgHatch2->SetLeft(p + 8);
  imgHatch3->SetTop(q);
  imgHatch4->SetTop(q + 56);
  imgHatch5->SetTop(q + 176);
  imgHatch0->SetTop(q + 236);
  imgHatch1->SetTop(q + 176);
  imgHatch2->SetTop(q + 56);

  imgTicker->SetTop(imgQuestion->Top() - 59);
  imgTicker->SetLeft(imgQuestion->Left() + 30);
  PlaceQuestionInPanel();
  LabelQuestion->SetLeft(imgQuestion->Left() + Half(imgQuestion->Width() - LabelQuestion->Width()));
  lblTimer->SetTop(imgTicker->Top() + 31);
  lblTimer->SetLeft(imgTicker->Left() + 17);
  imgTimer->SetTop(imgTicker->Top() + 13);
  imgTimer->SetLeft(imgTicker->Left() + 21);
  imgPulseBar->SetTop(imgQuestion->Top() - 58);
  imgPulseBar->SetLeft(imgQuestion->Left() + 704);
  imgPulse->SetTop(imgPulseBar->Top() + 8);
  imgPulse->SetLeft(imgPulseBar->Left() + 7);
  lblInteractiveAnswersCount->SetLeft(imgPulse->Left());
  lblInteractiveAnswersCount->SetTop(imgPulse->Top() + 17);
  btnExit->SetTop(h - btnExit->Height());
  btnExit->SetLeft(w - btnExit->Width());
  lblExit->SetTop(5);
  lblExit->SetLeft(5);

  TSettings* settings = TSettings::Instance();
  for (int i = 0; i < 5; ++i) {
    const int row = 83 * i;
    PlaceLabel(nameLabels[i], row + 15, imgPlayers->Left() + 67, 201, settings->PlayerName[i], 20,
               isPlayerInGame[i + 1]);
    PlaceLabel(moneyLabels[i], row + 43, imgPlayers->Left() + 80, 176, FormatInt(money[i + 1]), 25,
               isPlayerInGame[i + 1]);
  }
  edFinalAnswer->SetTop(imgQuestion->Top() + 214);
  edFinalAnswer->SetLeft(imgQuestion->Left() + 364);
  LayoutAnswers();
  if (gameState == 4 && chosenAnswer >= 0 && chosenAnswer <= 4) PlaceAnswerMarker(chosenAnswer);
  if (gameState == 5) PlaceAnswerMarker(rightAnswerSlot);
  imgLiver->SetLeft(0);
  imgLiver->SetTop(145);
  imgLiver->Picture()->Assign(gfx->Lever(0));
  imgSplash->BringToFront();

  // Each player's marker centred on his hatch.
  const int dx = Half(hatchImages[0]->Width() - playerImages[0]->Width());
  const int dy = Half(hatchImages[0]->Height() - playerImages[0]->Height());
  for (int i = 0; i < 5; ++i) {
    playerImages[i]->SetTop(hatchImages[i + 1]->Top() + dy);
    playerImages[i]->SetLeft(hatchImages[i + 1]->Left() + dx);
  }

  // The splash spans the outer width, its height in proportion, centred.
  imgSplash->SetAutoSize(true);
  imgSplash->SetAutoSize(false);
  imgSplash->SetCenter(true);
  if (imgSplash->Width() > 0) {
    const float ratio = float(w) / float(imgSplash->Width());
    imgSplash->SetWidth(w);
    imgSplash->SetHeight(int(float(imgSplash->Height()) * ratio));
  }
  imgSplash->SetLeft(Half(w - imgSplash->Width()));
  imgSplash->SetTop(Half(h - imgSplash->Height()));
}

void TF::ResetPlayers() {
  currentHatch = 0;
  for (int i = 1; i <= 5; ++i) isPlayerInGame[i] = true;
  ForgetAskerSpin();
  TSettings* settings = TSettings::Instance();
  for (int i = 0; i < 5; ++i) brains[i].SetLevel(settings->PlayerType[i]);
  // The TV screen's show handler binds its labels the first time and lays it out. It runs without
  // showing the window, so a TV on the air stays on and one never shown stays hidden.
  if (fTVScreen) fTVScreen->FormShow(fTVScreen);
}

void TF::SetQuestionsPerRound(int round1, int round2, int round3, int round4) {
  questionsPerRound = {{round1, round2, round3, round4}};
}

void TF::FormShow(TObject*) {
  ResetPlayers();
  TSettings* settings = TSettings::Instance();
  AudioSetEffectsVolume(settings->Sound ? float(settings->SoundVolume / 100.0) : 0.0f);
  AudioSetMusicVolume(settings->Music ? float(settings->MusicVolume / 100.0) : 0.0f);
  tmrPulseAnimation->SetEnabled(true);

  // The show's overlay, placed relative to the question panel.
  const int cw = ClientWidth(), ch = ClientHeight();
  imgBorder->SetLeft(Half(cw - imgBorder->Width()));
  imgBorder->SetTop(ch - imgBorder->Height());
  imgTicker->SetLeft(imgQuestion->Left() + 30);
  imgTicker->SetTop(imgQuestion->Top() - 59);
  LabelQuestion->SetLeft(imgQuestion->Left() + 149);
  LabelQuestion->SetTop(imgQuestion->Top() + 47);
  LabelQuestion->SetTransparent(true);
  lblTimer->SetLeft(imgTicker->Left() + 17);
  lblTimer->SetTop(imgTicker->Top() + 31);
  lblTimer->SetTransparent(true);
  imgTimer->SetLeft(imgTicker->Left() + 21);
  imgTimer->SetTop(imgTicker->Top() + 13);
  imgTotalPrize->SetLeft(imgQuestion->Left() + 163);
  imgTotalPrize->SetTop(imgQuestion->Top() - 28);
  imgTotalPrize->SetTransparent(true);
  LabelMoney->SetLeft(imgTotalPrize->Left() + 9);
  LabelMoney->SetTop(imgTotalPrize->Top() + 10);
  LabelMoney->SetTransparent(true);
  imgPulseBar->SetLeft(imgQuestion->Left() + 704);
  imgPulseBar->SetTop(imgQuestion->Top() - 58);
  imgPulse->SetLeft(imgPulseBar->Left() + 7);
  imgPulse->SetTop(imgPulseBar->Top() + 8);
  lblInteractiveAnswersCount->SetLeft(imgPulse->Left());
  lblInteractiveAnswersCount->SetTop(imgPulse->Top() + 17);
  lblInteractiveAnswersCount->Hide();
  imgContGame->SetLeft(imgTotalPrize->Left() - 75);
  imgContGame->SetTop(imgBorder->Top() + 15);
  imgTakeAMoney->SetLeft(int(imgTotalPrize->Left() + imgTotalPrize->Width() -
                             imgTakeAMoney->Width() / 2.0 - 75));
  imgTakeAMoney->SetTop(imgBorder->Top() + 15);

  imgSplash->Show();
  splashTick = 0;  // a splash cut short by leaving the last game starts its five seconds afresh
  tmrSplash->SetEnabled(true);
  AudioPlay(vqSoundEvent::vq_round);
  for (TImage* n : numberImages) n->SetEnabled(false);
  InitLights();
  LoadGraphic();
  tmrRotator->SetInterval(rotatorInterval);
  HideQuestion();
  for (int i = 0; i < 5; ++i) {
    nameLabels[i]->SetCaption(settings->PlayerName[i]);
    nameLabels[i]->SetTransparent(true);
    if (fTVScreen && fTVScreen->nameLabels[i]) fTVScreen->nameLabels[i]->SetCaption(settings->PlayerName[i]);
  }
  TVScreenSetRoundLayout(currentRound);
  SetQuestionsPerRound(8, 7, 7, 4);
  // Nothing of the last game on the TV or the console; the show waits for the opening spin.
  TVScreenClearShow();
  HostModeSetRound(1, questionsPerRound[0]);
  HostModeClearShow(HostModeOn() ? kOpeningSpinHint : QString());
  if (!HostModeOn()) lblHostModeHint->Hide();
  tmrPulseAnimation->SetEnabled(true);

  showingForm = true;
  ApplyWindowMode(this);
  showingForm = false;
  if (OnResize) OnResize(this);
}

void TF::StopGameTimers() {
  // Every timer the window owns, so that none added later is forgotten here.
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* t = dynamic_cast<TTimer*>(Components(i))) t->SetEnabled(false);
  // The ring goes home at the next game's layout; the slide's phase and the flash go back here.
  lightDirection = false;
  flashColor = 0;
  SetColor(clBlack);
}

void TF::FormClose(TObject*, TCloseAction&) {
  boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
  SaveWindowGeometry(this);
  // The main menu is the application's form of that name.
  if (Application) {
    if (auto* menu = dynamic_cast<TForm*>(Application->FindComponent(QStringLiteral("MenuForm"))))
      menu->Show();
  }
  for (int i = 0; i < 5; ++i) {
    isPlayerInGame[i + 1] = true;
    nameLabels[i]->Show();
    money[i + 1] = 0;
    moneyLabels[i]->SetCaption(QStringLiteral("0"));
    moneyLabels[i]->Show();
  }
  for (TImage* n : numberImages) n->SetEnabled(false);
  for (auto& l : answerLabels) l->Hide();
  lblRightAnswer->Hide();
  ForgetAskerSpin();
  tick = 0;
  gameState = 0;
  firstQuestion = true;
  finalStage = 0;
  for (TControl* c : std::initializer_list<TControl*>{
           LabelQuestion, LabelMoney, lblTimer, imgPulse, lblInteractiveAnswersCount, imgTimer,
           imgTicker, imgPulseBar, imgChAnsLeft, imgChAnsRight, imgChoosenAnswer, imgBorder,
           imgContGame, imgTakeAMoney})
    c->Hide();
  imgPlace->Picture()->Assign(gfx->place.get());
  imgSplash->Picture()->Assign(gfx->Splash(1));
  for (TImage* p : playerImages) p->Show();
  imgLiver->SetEnabled(true);
  leverFrame = 1;
  mechanismPhase = 0;
  StopGameTimers();
  HostModeDisableShowButtons();
  TVScreenClearShow();
  HostModeClearShow(QString());
}

void TF::FormHide(TObject*) {
  tmrPulseAnimation->SetEnabled(false);
  SaveWindowGeometry(this);
  AudioStopAllEffects();
  AudioStopAllMusic();
}
