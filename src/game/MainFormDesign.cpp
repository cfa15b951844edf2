// The game screen's window description: every component with its design bounds and properties.
#include "assetgen/GameResources.h"
#include "game/MainForm.h"
#include "platform/DesignFont.h"

namespace {

// A picture the window keeps in its description.
void LoadStored(TImage* image) {
  // The file name comes from the component's name, so every call here follows the make call that
  // names the component. The picture is read from the Qt resource path ":/TF/<name>.png".
  image->Picture()->LoadFromFile(QStringLiteral(":/TF/") + image->Name() + QStringLiteral(".png"));
}

}  // namespace

// InitGameResources runs before anything else, so it precedes every LoadStored call below. Each
// component is owned by the window, and all but the timers are parented to it.
void TF::CreateComponents() {
  InitGameResources();

  // The generic lambda returns the pointer with the concrete type it was given, so callers can
  // keep setting type-specific properties. Components are visible unless the last argument says
  // otherwise.
  auto make = [this](auto* component, const char* name, int left, int top, int width, int height,
                     bool visible = true) {
    component->SetName(QString::fromLatin1(name));
    component->SetParent(this);
    component->SetBounds(left, top, width, height);
    component->SetVisible(visible);
    return component;
  };
  auto image = [&](const char* name, int left, int top, int width, int height, bool visible = true) {
    return make(new TImage(this), name, left, top, width, height, visible);
  };
  auto label = [&](const char* name, int left, int top, int width, int height, bool visible = true) {
    return make(new TLabel(this), name, left, top, width, height, visible);
  };
  // Buttons are always created hidden, whatever the caller wants. The tab orders given across the
  // description run 0 to 7.
  auto button = [&](const char* name, const char* caption, int left, int top, int width, int height,
                    int tabOrder) {
    TButton* b = make(new TButton(this), name, left, top, width, height, false);
    b->SetCaption(QString::fromUtf8(caption));
    b->SetTabOrder(tabOrder);
    return b;
  };
  // Timers get an owner and a name but no parent or bounds, since they are not drawn. Each starts
  // disabled, so its interval (in milliseconds) only takes effect once the show enables it.
  auto timer = [this](const char* name, int interval) {
    TTimer* t = new TTimer(this);
    t->SetName(QString::fromLatin1(name));
    t->SetEnabled(false);
    t->SetInterval(interval);
    return t;
  };

  // The window.
  SetName(QStringLiteral("F"));
  SetCaption(QStringLiteral("Варновик"));
  SetLeft(333);
  SetTop(229);
  // The 1008 x 742 client size is the design size. The host-mode hint below (top 712, height 30)
  // ends exactly at 742.
  SetClientWidth(1008);
  SetClientHeight(742);
  SetPosition(poScreenCenter);
  SetColor(clBlack);
  SetDoubleBuffered(true);
  SetDesignFont(this, "FrizQuadrataCTT", 16, clWhite, RUSSIAN_CHARSET);
  // With key preview on, FormKeyDown receives keys before the focused control does, including keys
  // typed into edFinalAnswer.
  SetKeyPreview(true);

  // Board, hatches and players on the ring.
  imgPlace = image("imgPlace", 248, 8, 394, 392);
  imgPlace->SetAutoSize(true);
  // The six hatches form a ring around imgPlace. Hatches 0 and 3 share left 364, at the top and
  // bottom. Hatches 1 and 2 form the right column at left 473, and hatches 5 and 4 the left column
  // at left 257. The creation order 0, 3, 1, 2, 5, 4 follows the window description.
  imgHatch0 = image("imgHatch0", 364, 5, 160, 160);
  imgHatch3 = image("imgHatch3", 364, 240, 160, 160);
  imgHatch1 = image("imgHatch1", 473, 64, 160, 160);
  imgHatch2 = image("imgHatch2", 473, 184, 160, 160);
  imgHatch5 = image("imgHatch5", 257, 64, 159, 160);
  imgHatch4 = image("imgHatch4", 257, 184, 159, 160);
  // All six hatches share HatchClick, which has only Sender to tell them apart. Centre and
  // proportional keep each hatch picture centred and unstretched in its 160 px box.
  for (TImage* h : {imgHatch0, imgHatch3, imgHatch1, imgHatch2, imgHatch5, imgHatch4}) {
    h->SetCenter(true);
    h->SetProportional(true);
    h->OnClick = [this](TObject* Sender) { HatchClick(Sender); };
  }
  // The player markers are disabled, so they take no clicks, and they auto-size to their stored
  // pictures.
  imgPlayer1 = image("imgPlayer1", 86, 257, 31, 29);
  imgPlayer2 = image("imgPlayer2", 93, 264, 31, 29);
  imgPlayer3 = image("imgPlayer3", 101, 272, 31, 29);
  imgPlayer4 = image("imgPlayer4", 101, 288, 31, 29);
  imgPlayer5 = image("imgPlayer5", 117, 288, 31, 29);
  for (TImage* p : {imgPlayer1, imgPlayer2, imgPlayer3, imgPlayer4, imgPlayer5}) {
    p->SetAutoSize(true);
    p->SetEnabled(false);
    LoadStored(p);
  }
  // A click on the lever toggles the mechanism through imgLiverClick.
  imgLiver = image("imgLiver", 154, 251, 105, 105);
  imgLiver->SetAutoSize(true);
  imgLiver->OnClick = [this](TObject* Sender) { imgLiverClick(Sender); };
  // The splash starts hidden and mostly above the client area. With top -739 and height 1024, its
  // bottom edge sits at 285.
  imgSplash = image("imgSplash", 197, -739, 1280, 1024, false);
  imgSplash->SetProportional(true);
  imgSplash->SetStretch(true);

  // Player panel.
  imgPlayers = image("imgPlayers", 696, 0, 328, 497);
  imgPlayers->SetAutoSize(true);
  imgPlayers->SetStretch(true);
  LoadStored(imgPlayers);

  // Question panel and final answer.
  imgQuestion = image("imgQuestion", 8, 477, 856, 219);
  imgQuestion->SetAutoSize(true);
  LoadStored(imgQuestion);
  // The question label is opaque on black and wraps at a maximum width of 572, so long questions
  // grow downwards rather than across the panel.
  LabelQuestion = label("LabelQuestion", 233, 535, 111, 19);
  SetDesignFont(LabelQuestion, "Arial", 16, clWhite, RUSSIAN_CHARSET, fsBold);
  LabelQuestion->SetParentColor(false);
  LabelQuestion->SetColor(clBlack);
  LabelQuestion->SetTransparent(false);
  LabelQuestion->Constraints().SetMaxWidth(572);
  LabelQuestion->SetWordWrap(true);
  LabelQuestion->SetCaption(QStringLiteral("LabelQuestion"));
  lblRightAnswer = label("lblRightAnswer", 473, 645, 117, 19, false);
  SetDesignFont(lblRightAnswer, "Arial", 16, clWhite, RUSSIAN_CHARSET, fsBold);
  lblRightAnswer->SetCaption(QStringLiteral("lblRightAnswer"));
  // The final-answer box is created through make directly, so it is visible by default. Key is
  // passed by reference, so edFinalAnswerKeyPress can change or swallow the typed character.
  edFinalAnswer = make(new TEdit(this), "edFinalAnswer", 364, 670, 330, 27);
  edFinalAnswer->SetAlignment(taCenter);
  edFinalAnswer->SetColor(clNone);
  SetDesignFont(edFinalAnswer, "Arial", 16, clWhite, RUSSIAN_CHARSET, fsBold);
  edFinalAnswer->SetTabOrder(6);
  edFinalAnswer->OnKeyPress = [this](TObject* Sender, QChar& Key) { edFinalAnswerKeyPress(Sender, Key); };

  // Answer badges and the chosen-answer marker.
  imgNumber1 = image("imgNumber1", 34, 336, 20, 20, false);
  imgNumber2 = image("imgNumber2", 8, 355, 21, 20, false);
  imgNumber3 = image("imgNumber3", 33, 380, 20, 20, false);
  imgNumber4 = image("imgNumber4", 59, 371, 20, 20, false);
  imgNumber5 = image("imgNumber5", 86, 365, 19, 20, false);
  for (TImage* n : {imgNumber1, imgNumber2, imgNumber3, imgNumber4, imgNumber5}) {
    n->SetStretch(true);
    LoadStored(n);
  }
  // Only the first two badges are set transparent.
  imgNumber1->SetTransparent(true);
  imgNumber2->SetTransparent(true);
  imgChAnsLeft = image("imgChAnsLeft", 130, 345, 18, 40, false);
  // The chosen-answer marker is three pieces: a left cap at 130 (width 18, ending at 148), a 1 px
  // middle at 154, and a right cap at 162. Auto-size then lets each stored picture set its final
  // size.
  imgChoosenAnswer = image("imgChoosenAnswer", 154, 345, 1, 40, false);
  imgChAnsRight = image("imgChAnsRight", 162, 345, 18, 40, false);
  for (TImage* m : {imgChAnsLeft, imgChoosenAnswer, imgChAnsRight}) {
    m->SetAutoSize(true);
    LoadStored(m);
  }
  ControlLabel = label("ControlLabel", 416, 417, 82, 19, false);
  ControlLabel->SetCaption(QStringLiteral("ControlLabel"));
  ControlLabel->OnClick = [this](TObject* Sender) { ControlLabelClick(Sender); };

  // Answer clock.
  imgTicker = image("imgTicker", 152, 567, 128, 128, false);
  imgTicker->SetAutoSize(true);
  LoadStored(imgTicker);
  imgTimer = image("imgTimer", 167, 583, 105, 105, false);
  LoadStored(imgTimer);
  // Auto-size is off and the text is centred, so the fixed 94 x 65 box inside the clock keeps the
  // number centred as its width changes.
  lblTimer = label("lblTimer", 165, 599, 94, 65, false);
  lblTimer->SetAutoSize(false);
  lblTimer->SetAlignment(taCenter);
  SetDesignFont(lblTimer, "Dauphin", 48, clWhite, ANSI_CHARSET);
  lblTimer->SetCaption(QStringLiteral("20"));

  // Viewer-answer pulse.
  imgPulseBar = image("imgPulseBar", 656, 432, 122, 122, false);
  imgPulseBar->SetAutoSize(true);
  LoadStored(imgPulseBar);
  imgPulse = image("imgPulse", 672, 442, 106, 106, false);
  imgPulse->SetAutoSize(true);
  imgPulse->SetProportional(true);
  imgPulse->SetTransparent(true);
  LoadStored(imgPulse);
  // The counter is visible from the start, while its pulse bar and pulse begin hidden. Its fixed
  // box keeps the count centred.
  lblInteractiveAnswersCount = label("lblInteractiveAnswersCount", 672, 459, 106, 35);
  lblInteractiveAnswersCount->SetAutoSize(false);
  lblInteractiveAnswersCount->SetAlignment(taCenter);
  SetDesignFont(lblInteractiveAnswersCount, "Optima Cyr", 32, clRed, RUSSIAN_CHARSET);
  lblInteractiveAnswersCount->SetCaption(QStringLiteral("0"));

  // Prize and money display.
  imgTotalPrize = image("imgTotalPrize", 101, 442, 533, 65, false);
  imgTotalPrize->SetAutoSize(true);
  LoadStored(imgTotalPrize);
  // The money label is visible with a fixed 510 px centred box. The prize frame behind it starts
  // hidden.
  LabelMoney = label("LabelMoney", 117, 456, 510, 41);
  LabelMoney->SetAutoSize(false);
  LabelMoney->SetAlignment(taCenter);
  SetDesignFont(LabelMoney, "Dauphin", 32, clWhite, ANSI_CHARSET);
  LabelMoney->SetCaption(QStringLiteral("LabelMoney"));
  // At 1280 px wide, the border is wider than the 1008 px client area.
  imgBorder = image("imgBorder", 8, 637, 1280, 143, false);
  imgBorder->SetAutoSize(true);
  LoadStored(imgBorder);

  // Mechanism buttons, final buttons, exit.
  btnMechStart = button("btnMechStart", "Механизм СТАРТ", 8, 8, 167, 41, 0);
  btnMechStop = button("btnMechStop", "Механизм СТОП", 8, 48, 167, 41, 1);
  btnGetMoney = button("btnGetMoney", "Забрать деньги", 8, 95, 167, 42, 2);
  btnContinueGame = button("btnContinueGame", "Продолжить игру", 8, 134, 167, 39, 3);
  for (TButton* b : {btnMechStart, btnMechStop, btnGetMoney, btnContinueGame})
    SetDesignFont(b, "Tahoma", 16, clWhite, RUSSIAN_CHARSET, fsBold);
  btnMechStart->OnClick = [this](TObject* Sender) { btnMechStartClick(Sender); };
  btnMechStop->OnClick = [this](TObject* Sender) { btnMechStopClick(Sender); };
  btnGetMoney->OnClick = [this](TObject* Sender) { btnGetMoneyClick(Sender); };
  btnContinueGame->OnClick = [this](TObject* Sender) { btnContinueGameClick(Sender); };
  imgContGame = image("imgContGame", 302, 645, 288, 48, false);
  imgTakeAMoney = image("imgTakeAMoney", 257, 388, 288, 48, false);
  for (TImage* p : {imgContGame, imgTakeAMoney}) {
    p->SetAutoSize(true);
    LoadStored(p);
  }
  imgContGame->OnClick = [this](TObject* Sender) { imgContGameClick(Sender); };
  imgTakeAMoney->OnClick = [this](TObject* Sender) { imgTakeAMoneyClick(Sender); };
  // The exit label and btnExit both call btnExitClick.
  lblExit = label("lblExit", 181, 36, 119, 22);
  SetDesignFont(lblExit, "FrizQuadrataCTT", 19, clWhite, RUSSIAN_CHARSET);
  lblExit->SetCaption(QStringLiteral("Выход из игры"));
  lblExit->OnClick = [this](TObject* Sender) { btnExitClick(Sender); };
  // At design size, btnExit lies below the client area: its top of 787 exceeds the client height
  // of 742, and it spans left 916 to 1024.
  btnExit = button("btnExit", "Выход", 916, 787, 108, 25, 4);
  btnExit->OnClick = [this](TObject* Sender) { btnExitClick(Sender); };

  // Host-mode hint and idle components.
  lblHostModeHint = label("lblHostModeHint", 0, 712, 1008, 30, false);
  lblHostModeHint->SetAutoSize(false);
  lblHostModeHint->SetAlign(alBottom);
  lblHostModeHint->SetAlignment(taCenter);
  SetDesignFont(lblHostModeHint, "FrizQuadrataCTT", 23, clMedGray, RUSSIAN_CHARSET);
  lblHostModeHint->SetCaption(QStringLiteral("Для входа в режим ведущего нажмите в этом окне F10."));
  // The memo is hidden, holds one line, and takes tab order 5, between btnExit (4) and
  // edFinalAnswer (6).
  mlog = make(new TMemo(this), "mlog", 8, 88, 167, 49, false);
  SetDesignFont(mlog, "Tahoma", 11, clWindowText, DEFAULT_CHARSET);
  mlog->Lines()->Add(QStringLiteral("mlog"));
  mlog->SetTabOrder(5);
  Button1 = button("Button1", "MemoryDump", 181, 8, 114, 25, 7);

  // Timers: all off in the description; the show enables them.
  tmrRotator = timer("tmrRotator", 200);
  tmrWaiting = timer("tmrWaiting", 800);
  // The money count steps every 15 ms, and FinishMoneyCount can fire it directly to complete a
  // count.
  tmrMoney = timer("tmrMoney", 15);
  tmrTime = timer("tmrTime", 1000);
  tmrLog = timer("tmrLog", 100);
  tmrWaitingFinal = timer("tmrWaitingFinal", 1000);
  tmrPulseAnimation = timer("tmrPulseAnimation", 70);
  tmrMechamizm = timer("tmrMechamizm", 40);
  tmrSplash = timer("tmrSplash", 1000);
  tmrDecided = timer("tmrDecided", 1000);
  tmrLightAnimation = timer("tmrLightAnimation", 1);
  tmrAnimateBackground = timer("tmrAnimateBackground", 5);
  tmrFinalAnimateChosenHatch = timer("tmrFinalAnimateChosenHatch", 300);
  tmrRotator->OnTimer = [this](TObject* Sender) { tmrRotatorTimer(Sender); };
  tmrWaiting->OnTimer = [this](TObject* Sender) { tmrWaitingTimer(Sender); };
  tmrMoney->OnTimer = [this](TObject* Sender) { tmrMoneyTimer(Sender); };
  tmrTime->OnTimer = [this](TObject* Sender) { tmrTimeTimer(Sender); };
  tmrWaitingFinal->OnTimer = [this](TObject* Sender) { tmrWaitingFinalTimer(Sender); };
  tmrPulseAnimation->OnTimer = [this](TObject* Sender) { tmrPulseAnimationTimer(Sender); };
  tmrMechamizm->OnTimer = [this](TObject* Sender) { tmrMechamizmTimer(Sender); };
  tmrSplash->OnTimer = [this](TObject* Sender) { tmrSplashTimer(Sender); };
  tmrDecided->OnTimer = [this](TObject* Sender) { tmrDecidedTimer(Sender); };
  tmrLightAnimation->OnTimer = [this](TObject* Sender) { tmrLightAnimationTimer(Sender); };
  tmrAnimateBackground->OnTimer = [this](TObject* Sender) { tmrAnimateBackgroundTimer(Sender); };
  tmrFinalAnimateChosenHatch->OnTimer = [this](TObject* Sender) { tmrFinalAnimateChosenHatchTimer(Sender); };

  // The window's events.
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnResize = [this](TObject* Sender) { FormResize(Sender); };
  OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  OnHide = [this](TObject* Sender) { FormHide(Sender); };
}
