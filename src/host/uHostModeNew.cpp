// The host console window.
#include "host/uHostModeNew.h"

#include "core/Settings_impl.h"
#include "game/MainForm.h"
#include "host/Uhostmode.h"
#include "host/uTVScreen.h"
#include "shell/ShellDesign.h"

#include <algorithm>

// The one console window; the HostMode operations and the chat code reach the console through this
// pointer. The destructor sets it back to null, but only while it still points at this window.
TfHostModeNew* fHostModeNew = nullptr;

namespace {

using shell::Place;

// Sets the font style of the given control to bold. It is used for the final-verdict caption, the
// time button and the viewers' caption.
void Bold(TControl* c) { c->Font().SetStyle(fsBold); }

}  // namespace

// Every control is placed at fixed design coordinates. Each show button starts disabled and waits
// for the show to enable it. Only the connect and TV buttons, and the hidden show-question button,
// start enabled.
TfHostModeNew::TfHostModeNew(TComponent* Owner) : TForm(Owner) {
  // The window. The menu comes first, so that the client size is the size below it.
  SetName(QStringLiteral("fHostModeNew"));
  SetCaption(QStringLiteral("Варновик :: Пульт для ведущего"));
  SetVisible(false);
  SetColor(clBtnFace);
  SetDesignFont(this, "Tahoma", 11, clWindowText, DEFAULT_CHARSET);
  SetDoubleBuffered(true);
  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName(QStringLiteral("MainMenu1"));
  mmHelp = new TMenuItem(this);
  mmHelp->SetName(QStringLiteral("mmHelp"));
  mmHelp->SetCaption(QStringLiteral("Справка по использованию"));
  MainMenu1->Items()->Add(mmHelp);
  SetMenu(MainMenu1);
  SetLeft(0);
  SetTop(0);
  SetClientWidth(762);
  SetClientHeight(600);
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

  // Each panel is a direct child of the window, with the button-face background. A caller that
  // needs another colour recolours the panel afterwards, as with round one and the connection
  // status.
  auto panel = [this](const char* name, int left, int top, int width, int height, const char* caption) {
    TPanel* p = Place(new TPanel(this), this, name, left, top, width, height);
    p->SetCaption(QString::fromUtf8(caption));
    p->SetColor(clBtnFace);
    return p;
  };
  auto label = [this](TWinControl* parent, const char* name, int left, int top, int width, int height,
                      const QString& caption) {
    TLabel* l = Place(new TLabel(this), parent, name, left, top, width, height);
    l->SetCaption(caption);  // an auto-sized label takes its text's size
    return l;
  };
  // The label gets a fixed size and wraps its text, so a long question or comment stays inside its
  // box instead of growing the label. SetQuestionText later changes only its height.
  auto fixedLabel = [&](TWinControl* parent, const char* name, int left, int top, int width, int height,
                        const char* caption) {
    TLabel* l = Place(new TLabel(this), parent, name, left, top, width, height);
    l->SetAutoSize(false);
    l->SetWordWrap(true);
    l->SetCaption(QString::fromUtf8(caption));
    return l;
  };
  // A member-function pointer binds each button to its handler on this window, so one helper
  // serves every button. The enabled state is set here once, and the show changes it afterwards.
  auto button = [this](const char* name, int left, int top, int width, int height, const char* caption,
                       bool enabled, void (TfHostModeNew::*handler)(TObject*)) {
    TButton* b = Place(new TButton(this), this, name, left, top, width, height);
    b->SetCaption(QString::fromUtf8(caption));
    b->SetEnabled(enabled);
    b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    return b;
  };

  // Round indicator.
  pnlRoundOne = panel("pnlRoundOne", 8, 8, 145, 41, "Первый раунд");
  // Round one starts highlighted, which matches what SetRoundIndicator(1, ...) shows.
  pnlRoundOne->SetColor(clMenuHighlight);
  pnlRoundTwo = panel("pnlRoundTwo", 159, 8, 145, 41, "Второй раунд");
  pnlRoundThree = panel("pnlRoundThree", 310, 8, 145, 41, "Третий раунд");
  pnlRoundFour = panel("pnlRoundFour", 461, 8, 145, 41, "Четвёртый раунд");
  pnlFinalRound = panel("pnlFinalRound", 612, 8, 145, 41, "Финал");

  // Question block.
  gbQuestionBar = Place(new TGroupBox(this), this, "gbQuestionBar", 8, 55, 598, 170);
  gbQuestionBar->SetCaption(QStringLiteral("Вопрос и варианты ответов:"));
  lblQuestionText = fixedLabel(gbQuestionBar, "lblQuestionText", 16, 24, 538, 33, "{{ текст вопроса }}");
  // These pointers to the answer fields let one loop fill all ten labels. The order is slot 0 to
  // 4, the same order AnswerLines returns.
  TLabel** marks[5] = {&lblAnswer1Mark, &lblAnswer2Mark, &lblAnswer3Mark, &lblAnswer4Mark, &lblAnswer5Mark};
  TLabel** texts[5] = {&lblAnswer1, &lblAnswer2, &lblAnswer3, &lblAnswer4, &lblAnswer5};
  for (int i = 0; i < 5; ++i) {
    const int top = 63 + 19 * i;
    const QString n = QString::number(i + 1);
    *marks[i] = label(gbQuestionBar, qPrintable(QStringLiteral("lblAnswer%1Mark").arg(n)), 16, top, 20, 13,
                      QStringLiteral("( ") + n + QStringLiteral(" )"));
    *texts[i] = label(gbQuestionBar, qPrintable(QStringLiteral("lblAnswer%1").arg(n)), 42, top, 80, 13,
                      QStringLiteral("Answer ") + n + QStringLiteral(" Text..."));
  }
  // Shows the count that SetRoundIndicator passes in, in a large bold font beside the question.
  lblQuestionRemain = label(gbQuestionBar, "lblQuestionRemain", 569, 10, 17, 34, QStringLiteral("8"));
  SetDesignFont(lblQuestionRemain, "Tahoma", 27, clWindowText, DEFAULT_CHARSET, fsBold);
  lblQuestionRemain->SetEnabled(false);

  // Final verdict.
  lblFinalButtons = label(this, "lblFinalButtons", 24, 236, 160, 13, QStringLiteral("Кнопки для финального раунда:"));
  Bold(lblFinalButtons);
  // Both verdict buttons start disabled. Each click handler disables both again before it finishes
  // the final answer.
  btnFinalAcceptAsRight = button("btnFinalAcceptAsRight", 260, 231, 170, 25, "Верный ответ!", false,
                                 &TfHostModeNew::btnFinalAcceptAsRightClick);
  btnFinalAcceptAsWrong = button("btnFinalAcceptAsWrong", 436, 231, 170, 25, "Неверный ответ!", false,
                                 &TfHostModeNew::btnFinalAcceptAsWrongClick);

  // Note for the host.
  gbCommentBlock = Place(new TGroupBox(this), this, "gbCommentBlock", 8, 262, 598, 147);
  gbCommentBlock->SetCaption(QStringLiteral("Комментарий:"));
  lblQuestionComment =
      fixedLabel(gbCommentBlock, "lblQuestionComment", 16, 22, 570, 83, "{{ текст комментария }}");

  // Show control.
  btnNextAction = button("btnNextAction", 4, 424, 369, 41, "Следующее действие", false,
                         &TfHostModeNew::btnNextActionClick);
  btnTime = button("btnTime", 396, 424, 358, 41, "ВРЕМЯ!", false, &TfHostModeNew::btnTimeClick);
  Bold(btnTime);
  btnSelectPlayerOne = button("btnSelectPlayerOne", 612, 262, 146, 25, "Выбрать [1]", false,
                              &TfHostModeNew::btnSelectPlayerOneClick);
  btnSelectPlayerTwo = button("btnSelectPlayerTwo", 612, 293, 146, 25, "Выбрать [2]", false,
                              &TfHostModeNew::btnSelectPlayerTwoClick);
  btnSelectPlayerThree = button("btnSelectPlayerThree", 612, 324, 146, 25, "Выбрать [3]", false,
                                &TfHostModeNew::btnSelectPlayerThreeClick);
  btnSelectPlayerFour = button("btnSelectPlayerFour", 612, 355, 146, 25, "Выбрать [4]", false,
                               &TfHostModeNew::btnSelectPlayerFourClick);
  btnSelectPlayerFive = button("btnSelectPlayerFive", 612, 386, 146, 25, "Выбрать [5]", false,
                               &TfHostModeNew::btnSelectPlayerFiveClick);
  // A simple-panel status bar shows one text across its whole width.
  sbHostHints = Place(new TStatusBar(this), this, "sbHostHints", 0, 581, 762, 19);
  sbHostHints->SetSimplePanel(true);

  // Viewers.
  pnlInteractiveAnswersCount = panel("pnlInteractiveAnswersCount", 612, 60, 146, 51, "0");
  SetDesignFont(pnlInteractiveAnswersCount, "Tahoma", 32, clRed, DEFAULT_CHARSET, fsBold);
  Label1 = Place(new TLabel(this), this, "Label1", 612, 117, 146, 13);
  Label1->SetAutoSize(false);
  Label1->SetAlignment(taCenter);
  Label1->SetCaption(QStringLiteral("И Н Т Е Р А К Т И В"));
  Bold(Label1);
  // The viewers' leaderboard. The chat code switches it to virtual style the first time it shows
  // scores.
  lstInteractivePlayers = Place(new TListBox(this), this, "lstInteractivePlayers", 612, 136, 146, 120);
  lstInteractivePlayers->SetItemHeight(13);

  // Chat and TV.
  mMessages = Place(new TMemo(this), this, "mMessages", 4, 471, 749, 65);
  mMessages->SetScrollBars(ssVertical);
  mMessages->SetHangingIndent(18);  // about three letters: a wrapped row can't pass for a message
  // The memo's first line is only the component's name. Each new connection clears the memo before
  // the chat log fills it.
  mMessages->Lines()->Add(QStringLiteral("mMessages"));
  btnConnect = button("btnConnect", 4, 542, 177, 33, "Подключиться", true, &TfHostModeNew::btnConnectClick);
  btnToggleTVScreen = button("btnToggleTVScreen", 306, 542, 162, 33, "Показать/скрыть ТВ-экран", true,
                             &TfHostModeNew::btnToggleTVScreenClick);
  pnlConnectionStatus = panel("pnlConnectionStatus", 547, 541, 206, 33, "Соединение не установлено...");
  pnlConnectionStatus->SetColor(clSilver);
  // The button is placed partly below the status bar and starts hidden. Its handler sends the
  // question, and each answer line whose mark is enabled, to the chat channel.
  btnShowQuestionAndAnswers = button("btnShowQuestionAndAnswers", 448, 583, 114, 33,
                                     "Показать вопрос и варианты", true,
                                     &TfHostModeNew::btnShowQuestionAndAnswersClick);
  btnShowQuestionAndAnswers->SetVisible(false);

  // The chat client; its events arrive on its reader thread.
  idIRC_Client = new TIdIRC(this);
  idIRC_Client->SetName(QStringLiteral("idIRC_Client"));
  idIRC_Client->SetRealName(QStringLiteral("vq_client"));
  idIRC_Client->OnRaw = [this](TObject* s, bool in, const QString& m) { idIRC_ClientRaw(s, in, m); };
  idIRC_Client->OnPrivateMessage = [this](TObject* s, const QString& nick, const QString& host,
                                          const QString& target, const QString& m) {
    idIRC_ClientPrivateMessage(s, nick, host, target, m);
  };
  idIRC_Client->OnJoin = [this](TObject* s, const QString& nick, const QString& host, const QString& channel) {
    idIRC_ClientJoin(s, nick, host, channel);
  };
  idIRC_Client->OnPart = [this](TObject* s, const QString& nick, const QString& host, const QString& channel,
                                const QString& m) { idIRC_ClientPart(s, nick, host, channel, m); };

  // The timer stays off until btnConnect enables it. Every 3000 ms it updates the status panel
  // and, once connected, joins the channel once.
  tmrCheckConnection = new TTimer(this);
  tmrCheckConnection->SetName(QStringLiteral("tmrCheckConnection"));
  tmrCheckConnection->SetEnabled(false);
  tmrCheckConnection->SetInterval(3000);
  tmrCheckConnection->OnTimer = [this](TObject* s) { tmrCheckConnectionTimer(s); };
}

TfHostModeNew::~TfHostModeNew() {
  // The chat client goes first: its reader thread must not reach a handler of a window that is
  // half taken down.
  delete idIRC_Client;
  idIRC_Client = nullptr;
  if (fHostModeNew == this) fHostModeNew = nullptr;
}

void TfHostModeNew::btnNextActionClick(TObject*) {
  // Disabled first: a second press before the show has moved on must find it off.
  btnNextAction->SetEnabled(false);
  // The button stays off until EnableNextAction turns it on again.
  F->NextAction();
}

void TfHostModeNew::btnTimeClick(TObject*) {
  // The time announcement goes to chat only when the client is connected and viewer interaction is
  // on. After that, the button works like next action: it turns itself off and advances the show.
  if (idIRC_Client->Connected() && TSettings::Instance()->twitchInteractiveEnabled)
    SayToChannel(QStringLiteral("[!] Время пошло!"));
  btnTime->SetEnabled(false);
  F->NextAction();
}

void TfHostModeNew::btnFinalAcceptAsRightClick(TObject*) {
  // The buttons turn themselves off first, so a second press cannot finish the same final answer
  // twice.
  HostModeDisableFinalVerdict();
  // Line 1 holds the first accepted answer, so the check finds the answer right. Once the clock
  // or a computer finalist has closed the answer, the field is the check's and stays as it is.
  if (F->FinalAnswerOpen()) F->edFinalAnswer->SetText(lblAnswer1->Caption());
  F->FinishFinalAnswer();
}

void TfHostModeNew::btnFinalAcceptAsWrongClick(TObject*) {
  HostModeDisableFinalVerdict();
  F->FinishFinalAnswer();
}

// Each select button works like a click on the matching hatch of the game window, with players 1
// to 5 mapped to hatches 1 to 5.
void TfHostModeNew::btnSelectPlayerOneClick(TObject*) { F->HatchClick(F->imgHatch1); }
void TfHostModeNew::btnSelectPlayerTwoClick(TObject*) { F->HatchClick(F->imgHatch2); }
void TfHostModeNew::btnSelectPlayerThreeClick(TObject*) { F->HatchClick(F->imgHatch3); }
void TfHostModeNew::btnSelectPlayerFourClick(TObject*) { F->HatchClick(F->imgHatch4); }
void TfHostModeNew::btnSelectPlayerFiveClick(TObject*) { F->HatchClick(F->imgHatch5); }

void TfHostModeNew::btnToggleTVScreenClick(TObject*) {
  // Toggles the TV screen according to whether it is visible at the moment of the press.
  if (fTVScreen->Visible())
    fTVScreen->Hide();
  else
    fTVScreen->Show();
}

void TfHostModeNew::FormClose(TObject*, TCloseAction&) {
  // The default action hides the console; it is never destroyed before the program ends.
  if (idIRC_Client->Connected()) idIRC_Client->Disconnect(QStringLiteral("Host mode window is closed."));
  // The game screen's way back to the console is a host's; without host mode it says nothing.
  if (TSettings::Instance()->HostMode) F->lblHostModeHint->SetVisible(true);
}

// The array is built anew on each call from the label fields. Its index is the answer slot, 0 to
// 4.
std::array<TfHostModeNew::AnswerLine, 5> TfHostModeNew::AnswerLines() const {
  return {{{lblAnswer1Mark, lblAnswer1},
           {lblAnswer2Mark, lblAnswer2},
           {lblAnswer3Mark, lblAnswer3},
           {lblAnswer4Mark, lblAnswer4},
           {lblAnswer5Mark, lblAnswer5}}};
}

void TfHostModeNew::EnableNextAction() { btnNextAction->SetEnabled(true); }

void TfHostModeNew::SetRoundIndicator(int round, int count) {
  TPanel* panels[5] = {pnlRoundOne, pnlRoundTwo, pnlRoundThree, pnlRoundFour, pnlFinalRound};
  for (TPanel* p : panels) p->SetColor(clBtnFace);
  // Every panel is first reset, then the panel for the given round is highlighted, with 5 meaning
  // the final. A round outside 1..5, such as 0, leaves all five panels plain.
  if (round >= 1 && round <= 5) panels[round - 1]->SetColor(clMenuHighlight);
  lblQuestionRemain->SetCaption(FormatInt(count));
}

void TfHostModeNew::SetQuestionText(const QString& text) {
  // A question of up to two lines keeps the design's places. A longer one grows downwards and
  // the answer lines move below it, closing up to stay inside the block; only a question too long
  // even for that takes a smaller font.
  constexpr int kTop = 24, kHeight = 33, kFirstLine = 63, kPitch = 19, kGap = 6, kPx = 11, kMinPx = 8;
  TLabel* q = lblQuestionText;
  q->SetCaption(text);
  const auto lines = AnswerLines();
  const int lineHeight = std::max(lines[0].mark->Height(), lines[0].text->Height());
  // At the design height of 170, the floor is 164.
  const int floor = gbQuestionBar->Height() - 6;  // above the frame's lower edge
  // Tries font sizes from 11 px downward. Each pass measures the question's wrapped height at the
  // label's fixed width.
  for (int px = kPx;; --px) {
    q->Font().SetHeight(-px);
    // The height never drops below 33, the design's two lines.
    const int height = std::max(kHeight, q->WrappedTextHeight(q->Width()));
    // With a height of 33, 24 + 33 + 6 = 63, so a question of up to two lines leaves the answer
    // lines where the design put them.
    const int first = std::max(kFirstLine, kTop + height + kGap);
    // The four gaps between the five lines must fit between the first line and the floor minus one
    // line. With lineHeight 13 and first 63: (164 - 13 - 63) / 4 = 22, capped at 19. With a
    // question 60 px high: first = 90 and pitch = 15, so the lines stand at 90 to 150.
    const int pitch = std::min(kPitch, (floor - lineHeight - first) / 4);
    // If the lines would touch, a smaller font is tried. For example, a question 80 px high gives
    // first = 110 and pitch = 10, which is not above 13. Once the font reaches 8 px, the layout is
    // taken as it comes.
    if (pitch <= lineHeight && px > kMinPx) continue;
    q->SetHeight(height);
    for (size_t i = 0; i < lines.size(); ++i) {
      lines[i].mark->SetTop(first + pitch * int(i));
      lines[i].text->SetTop(first + pitch * int(i));
    }
    return;
  }
}
