// The TV screen window and its layout operations.
#include "host/uTVScreen.h"

#include "assetgen/GameResources.h"
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "game/MainForm.h"
#include "platform/DesignFont.h"
#include "platform/SysUtils.h"

#include <algorithm>

TfTVScreen* fTVScreen = nullptr;

namespace {

// The chat the viewers answer in, by the service's name (the window never shows an address).
const char* const kChatService = "Twitch";

// Answers stand this far apart in a row, and each badge this far left of its answer.
constexpr int kAnswerGap = 200;
constexpr int kBadgeOffset = 45;
constexpr int kMaxTextWidth = 1300;
// The answers' own font, and the least one they shrink to on a bar too narrow for them.
constexpr int kAnswerPx = 24;
constexpr int kMinAnswerPx = 12;
constexpr int kMoneyTop = 496;
constexpr int kNameTop = 184;
// The clock's figure before a round's answer window runs: its full time.
constexpr int kAnswerSeconds = 20;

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

// A picture the window keeps in its description: ":/TfTVScreen/<image name>.<ext>". It is decoded
// only when drawn, so the hidden holders cost no pixels.
TImage* MakeImage(TfTVScreen* form, const char* name, int left, int top, int width, int height,
                  bool visible, bool autoSize, const char* ext = "png") {
  TImage* image = Make<TImage>(form, name, left, top, width, height, visible);
  image->SetAutoSize(autoSize);
  image->Picture()->LoadFromFile(QStringLiteral(":/TfTVScreen/") + image->Name() + QLatin1Char('.') +
                                 QLatin1String(ext));
  return image;
}

// A holder of a picture that other images take: hidden, at its picture's size.
TImage* MakeHolder(TfTVScreen* form, const char* name) {
  return MakeImage(form, name, 0, 0, 105, 105, false, true);
}

// Labels lie on the stage and the cards, so they draw only their text. Automatic size comes last,
// as when a window description is read: the label sizes itself once, from its design bounds (a
// right-aligned one keeps its right edge).
TLabel* MakeLabel(TfTVScreen* form, const char* name, int left, int top, int width, int height,
                  bool visible, bool autoSize, const QString& caption, TAlignment alignment,
                  const char* font, int px, TColor colour, TFontStyles style = 0,
                  int charset = DEFAULT_CHARSET) {
  TLabel* l = Make<TLabel>(form, name, left, top, width, height, visible);
  l->SetAutoSize(false);
  l->SetTransparent(true);
  l->SetAlignment(alignment);
  SetDesignFont(l, font, px, colour, charset, style);
  l->SetCaption(caption);
  l->SetAutoSize(autoSize);
  return l;
}

// Truncation toward zero of a Left computed from a half-sum.
int Trunc(double x) { return static_cast<int>(x); }

bool InGame(int i) { return F && F->isPlayerInGame[size_t(i) + 1]; }

// A layout that shows the clock stands before the coming answer, so the clock reads its full
// time, not the last second of the answer before. Like every clock figure it is written only
// while the audience sees the window.
void ShowClock(TfTVScreen* tv, bool on) {
  tv->imgTimerBar->SetVisible(on);
  tv->imgTicker->SetVisible(on);
  tv->labelTimerQ->SetVisible(on);
  if (!on || !tv->Visible()) return;
  tv->labelTimerQ->SetCaption(IntToStr(kAnswerSeconds));
  tv->imgTicker->Picture()->Assign(GfxCache::Instance()->Seconds(kAnswerSeconds));
}

void PlaceMoney(TLabel* l, int left, int width, TAlignment alignment) {
  l->SetBounds(left, kMoneyTop, width, l->Height());
  l->SetAlignment(alignment);
  l->Show();
}

void PlaceName(TLabel* l, int left, TAlignment alignment) {
  l->SetAlignment(alignment);
  l->SetBounds(left, kNameTop, l->Width(), l->Height());
  l->Show();
}

// The left and right seats of a duel: the left one reads from its left edge, the right one
// ends at the right edge of its card.
void PlaceLeftSeat(TfTVScreen* tv, int i) {
  PlaceMoney(tv->MoneyLabel(i), 300, 624, taLeftJustify);
  PlaceName(tv->NameLabel(i), 285, taLeftJustify);
}

void PlaceRightSeat(TfTVScreen* tv, int i) {
  PlaceMoney(tv->MoneyLabel(i), 996, 624, taRightJustify);
  TLabel* name = tv->NameLabel(i);
  PlaceName(name, 1619 - name->Width(), taRightJustify);
}

void HidePlayer(TfTVScreen* tv, int i) {
  tv->MoneyLabel(i)->Hide();
  tv->NameLabel(i)->Hide();
}

// Layouts 2, 3 and 5: the players in the game take the seats in player order.
void SeatPlayersInGame(TfTVScreen* tv, const int* moneyLefts, const int* nameLefts, int seats,
                       int width) {
  int k = 0;
  for (int i = 0; i < 5; ++i) {
    if (!InGame(i)) {
      HidePlayer(tv, i);
      continue;
    }
    const int seat = std::min(k++, seats - 1);
    PlaceMoney(tv->MoneyLabel(i), moneyLefts[seat], width, taCenter);
    PlaceName(tv->NameLabel(i), nameLefts[seat], taLeftJustify);
  }
}

// The bar without answers: no answer, badge, frame or viewer block, the plain picture.
void ClearBar(TfTVScreen* tv) {
  for (int s = 0; s < 5; ++s) {
    tv->AnswerLabel(s)->Hide();
    tv->AnswerBadge(s)->Hide();
  }
  tv->imgChosenAnswerLeft->Hide();
  tv->imgChosenAnswerRight->Hide();
  tv->imgChosenAnswerFill->Hide();
  tv->HideInteractive();
  tv->imgQuestionBar->Picture()->Assign(tv->__imgQNormal->Picture());
}

}  // namespace

TfTVScreen::TfTVScreen(TComponent* Owner) : TForm(Owner) {
  InitGameResources();
  SetName("fTVScreen");
  SetCaption("fTVScreen");
  SetVisible(false);
  // A capture source: it keeps the keyboard in the game window when the host shows it.
  SetShowWithoutActivation(true);
  SetBounds(0, 0, Width(), Height());
  SetClientWidth(1920);
  SetClientHeight(1061);
  SetColor(clBtnFace);
  SetDesignFont(this, "Tahoma", 11, clWindowText, DEFAULT_CHARSET);

  imgBackground = MakeImage(this, "imgBackground", 0, 0, 1920, 1061, true, false, "jpg");
  imgBackground->SetAlign(alClient);
  imgPlayers = MakeImage(this, "imgPlayers", 0, 0, 1920, 1061, true, false);
  imgPlayers->SetAlign(alClient);
  imgPlayers->SetTransparent(true);

  const struct {
    const char* name;
    int left, top, width;
    TAlignment alignment;
  } money[5] = {{"labelMoneyPlayer1", 625, 498, 665, taCenter},
                {"labelMoneyPlayer2", 996, 498, 624, taRightJustify},
                {"labelMoneyPlayer3", 570, 48, 412, taCenter},
                {"labelMoneyPlayer4", 1090, 48, 308, taCenter},
                {"labelMoneyPlayer5", 1449, 48, 236, taCenter}};
  TLabel** moneyFields[5] = {&labelMoneyPlayer1, &labelMoneyPlayer2, &labelMoneyPlayer3,
                             &labelMoneyPlayer4, &labelMoneyPlayer5};
  for (int i = 0; i < 5; ++i) {
    *moneyFields[i] = MakeLabel(this, money[i].name, money[i].left, money[i].top, money[i].width, 54,
                                true, false, QStringLiteral("0"), money[i].alignment, "Dauphin", 45,
                                clWhite);
  }

  const struct {
    const char* name;
    int left, top;
    TAlignment alignment;
  } names[5] = {{"labelPlayer1", 641, 184, taLeftJustify},
                {"labelPlayer2", 1535, 184, taRightJustify},
                {"labelPlayer3", 570, 26, taLeftJustify},
                {"labelPlayer4", 1090, 26, taLeftJustify},
                {"labelPlayer5", 1449, 26, taLeftJustify}};
  TLabel** nameFields[5] = {&labelPlayer1, &labelPlayer2, &labelPlayer3, &labelPlayer4, &labelPlayer5};
  for (int i = 0; i < 5; ++i) {
    *nameFields[i] = MakeLabel(this, names[i].name, names[i].left, names[i].top, 100, 28, true, true,
                               QStringLiteral("Player %1").arg(i + 1), names[i].alignment, "Arial", 24,
                               clWhite, fsBold, RUSSIAN_CHARSET);
    (*nameFields[i])->SetLeft(names[i].left);  // its design place, at its own size
  }

  imgQuestionBar = MakeImage(this, "imgQuestionBar", 259, 587, 1402, 342, true, true);
  // The question stands on black, as a caption bar of its own.
  LabelQuestion = MakeLabel(this, "LabelQuestion", 300, 631, 100, 28, false, true,
                            QStringLiteral("LabelQuestion"), taLeftJustify, "Arial", 24, clWhite, fsBold,
                            RUSSIAN_CHARSET);
  LabelQuestion->SetTransparent(false);
  LabelQuestion->SetColor(clBlack);
  LabelQuestion->Constraints().SetMaxWidth(kMaxTextWidth);

  __imgLayoutRound1 = MakeHolder(this, "__imgLayoutRound1");
  __imgLayoutRound2 = MakeHolder(this, "__imgLayoutRound2");
  __imgLayoutRound3 = MakeHolder(this, "__imgLayoutRound3");
  __imgLayoutRoundDuel = MakeHolder(this, "__imgLayoutRoundDuel");

  imgTimerBar = MakeImage(this, "imgTimerBar", 885, 484, 150, 150, true, true);
  labelTimerQ = MakeLabel(this, "labelTimerQ", 912, 496, 97, 113, true, false, QStringLiteral("20"),
                          taCenter, "Dauphin", 64, clWhite);
  labelTimerQ->SetLayout(tlCenter);
  imgTicker = MakeImage(this, "imgTicker", 908, 496, 126, 121, true, false);
  imgTicker->SetStretch(true);
  imgTicker->SetProportional(true);

  const struct {
    int left, top;
  } answers[5] = {{570, 799}, {898, 799}, {1218, 799}, {722, 847}, {1090, 847}};
  TLabel** answerFields[5] = {&LabelAnswer1, &LabelAnswer2, &LabelAnswer3, &LabelAnswer4, &LabelAnswer5};
  for (int s = 0; s < 5; ++s) {
    const QByteArray name = QStringLiteral("LabelAnswer%1").arg(s + 1).toLatin1();
    TLabel* l = MakeLabel(this, name.constData(), answers[s].left, answers[s].top, 100, 28, false, false,
                          QString::fromLatin1(name), taLeftJustify, "Arial", kAnswerPx, clWhite, fsBold,
                          RUSSIAN_CHARSET);
    l->Constraints().SetMaxWidth(kMaxTextWidth);
    l->SetAutoSize(true);
    *answerFields[s] = l;
  }
  TImage** badgeFields[5] = {&imgAnswer1, &imgAnswer2, &imgAnswer3, &imgAnswer4, &imgAnswer5};
  for (int s = 0; s < 5; ++s) {
    const QByteArray name = QStringLiteral("imgAnswer%1").arg(s + 1).toLatin1();
    TImage* b = MakeImage(this, name.constData(), answers[s].left - kBadgeOffset, answers[s].top, 31, 29,
                          false, true);
    b->SetTransparent(true);
    *badgeFields[s] = b;
  }

  __imgQNormal = MakeHolder(this, "__imgQNormal");
  __imgQCorrect = MakeHolder(this, "__imgQCorrect");
  __imgQWrong = MakeHolder(this, "__imgQWrong");

  imgInteractivePulseBar = MakeImage(this, "imgInteractivePulseBar", 1563, 847, 122, 122, false, true);
  imgInteractivePulse = MakeImage(this, "imgInteractivePulse", 1571, 855, 106, 106, false, true);
  imgInteractivePulse->SetProportional(true);
  imgInteractivePulse->SetTransparent(true);
  lblInteractiveAnswersCount = MakeLabel(this, "lblInteractiveAnswersCount", 1571, 872, 106, 35, false,
                                         false, QStringLiteral("0"), taCenter, "Optima Cyr", 32, clRed);
  lblInteractiveInfo = MakeLabel(
      this, "lblInteractiveInfo", 635, 935, 922, 19, false, true,
      QStringLiteral("Ответы зрителей принимаются в чат на ") + QLatin1String(kChatService) +
          QStringLiteral(" (писать ТОЛЬКО номер варианта) после команды \"Время пошло!\""),
      taRightJustify, "Arial", 16, clCream, fsBold);

  imgChosenAnswerLeft = MakeImage(this, "imgChosenAnswerLeft", 510, 788, 14, 51, false, true);
  imgChosenAnswerRight = MakeImage(this, "imgChosenAnswerRight", 760, 788, 14, 51, false, true);
  imgChosenAnswerFill = MakeImage(this, "imgChosenAnswerFill", 524, 788, 236, 51, false, false);
  imgChosenAnswerFill->SetStretch(true);
  __imgLayoutRoundFinal = MakeHolder(this, "__imgLayoutRoundFinal");

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

TfTVScreen::~TfTVScreen() {
  for (auto& p : answerBadges) p.reset();
  for (auto& p : answerLabels) p.reset();
  for (auto& p : nameLabels) p.reset();
  for (auto& p : moneyLabels) p.reset();
  if (fTVScreen == this) fTVScreen = nullptr;
}

TLabel* TfTVScreen::MoneyLabel(int i) const {
  TLabel* const l[5] = {labelMoneyPlayer1, labelMoneyPlayer2, labelMoneyPlayer3, labelMoneyPlayer4,
                        labelMoneyPlayer5};
  return l[i];
}

TLabel* TfTVScreen::NameLabel(int i) const {
  TLabel* const l[5] = {labelPlayer1, labelPlayer2, labelPlayer3, labelPlayer4, labelPlayer5};
  return l[i];
}

TLabel* TfTVScreen::AnswerLabel(int s) const {
  TLabel* const l[5] = {LabelAnswer1, LabelAnswer2, LabelAnswer3, LabelAnswer4, LabelAnswer5};
  return l[s];
}

TImage* TfTVScreen::AnswerBadge(int s) const {
  TImage* const b[5] = {imgAnswer1, imgAnswer2, imgAnswer3, imgAnswer4, imgAnswer5};
  return b[s];
}

void TfTVScreen::FormShow(TObject*) {
  BindArrays();
  TVScreenSetRoundLayout(1);
  // Shown mid-game by the host, it catches up with what the game writes here only while it shows:
  // every player's money as the game counts it, and the answers of the question that the game
  // screen shows laid out on the bar. Nothing of a game that is over is brought back.
  if (!F) return;
  for (int i = 0; i < 5; ++i) moneyLabels[i]->SetCaption(FormatInt(F->money[size_t(i) + 1]));
  const bool answersOnBoard = F->Visible() && F->answerLabels[0] && F->answerLabels[0]->Visible();
  if (answersOnBoard && AnswerLabel(0)->Visible()) {
    LayoutAnswers(F->shownRound);
    lblInteractiveAnswersCount->SetCaption(F->lblInteractiveAnswersCount->Caption());
  }
}

void TfTVScreen::BindArrays() {
  // The arrays share the window's own labels and badges from the first binding on.
  if (!moneyLabels[0])
    for (int i = 0; i < 5; ++i) moneyLabels[i].reset(MoneyLabel(i));
  if (!nameLabels[0])
    for (int i = 0; i < 5; ++i) nameLabels[i].reset(NameLabel(i));
  if (!answerBadges[0])
    for (int i = 0; i < 5; ++i) answerBadges[i].reset(AnswerBadge(i));
  if (!answerLabels[0])
    for (int i = 0; i < 5; ++i) answerLabels[i].reset(AnswerLabel(i));
}

namespace {

// Where the answers of a round stand for their widths: each row centred on the bar with the gap
// between its answers, the two columns of rounds 2 and 3 aligned on their wider entry. A top is
// its row's line, where the badges stand.
struct AnswerPlaces {
  int left[5] = {}, top[5] = {};
};

AnswerPlaces PlaceAnswers(int round, const TImage* B, const int* W) {
  AnswerPlaces p;
  const int c = B->Left() + B->Width() / 2;
  const int upper = B->Top() + 212, lower = B->Top() + 260;
  switch (round) {
    case 1:
      p.top[0] = p.top[1] = B->Top() + 232;
      p.left[0] = Trunc(c - kAnswerGap / 2 - (W[0] + W[1]) / 2.0);
      p.left[1] = p.left[0] + W[0] + kAnswerGap;
      break;
    case 2:
    case 3: {
      p.top[0] = p.top[1] = upper;
      p.top[2] = p.top[3] = lower;
      // The left column is aligned on its wider entry (the lower one on equal widths) and the
      // right column starts past it.
      const int wp = W[0] > W[2] ? W[0] : W[2];
      const int x = Trunc(c - kAnswerGap / 2 - (wp + W[1]) / 2.0);
      p.left[0] = p.left[2] = x;
      p.left[1] = p.left[3] = x + wp + kAnswerGap;
      break;
    }
    case 4: {
      const double centre = B->Left() + B->Width() / 2.0;
      p.top[0] = p.top[1] = p.top[2] = upper;
      p.top[3] = p.top[4] = lower;
      p.left[0] = Trunc(centre - kAnswerGap - (W[0] + W[1] + W[2]) / 2.0);
      p.left[1] = p.left[0] + W[0] + kAnswerGap;
      p.left[2] = p.left[1] + W[1] + kAnswerGap;
      p.left[3] = Trunc(centre - kAnswerGap / 2 - (W[3] + W[4]) / 2.0);
      p.left[4] = p.left[3] + W[3] + kAnswerGap;
      break;
    }
  }
  return p;
}

// The chosen-answer frame runs from this far left of an answer's badge to this far past the
// widest answer, right cap included, and from this far above the badge's top.
constexpr int kFrameBeforeBadge = 15;
constexpr int kFrameAfterWidest = 5;
constexpr int kFrameAboveBadge = 11;

int WidestVisibleAnswer(const TfTVScreen* tv) {
  int widest = 0;
  for (int s = 0; s < 5; ++s)
    if (tv->AnswerLabel(s)->Visible()) widest = std::max(widest, tv->AnswerLabel(s)->Width());
  return widest;
}

// Where the answers stand now: their Lefts, and their badges' Tops as their rows' lines.
AnswerPlaces ShownPlaces(const TfTVScreen* tv) {
  AnswerPlaces p;
  for (int s = 0; s < 5; ++s) {
    p.left[s] = tv->AnswerLabel(s)->Left();
    p.top[s] = tv->AnswerBadge(s)->Top();
  }
  return p;
}

// The right edge of the frame on a slot. Every frame of a question takes the widest answer's
// width, so the frame keeps its size from answer to answer; one that would run under the next
// answer of its row ends where that answer's own frame starts.
int FrameRight(const TfTVScreen* tv, const AnswerPlaces& p, int slot) {
  int right = p.left[slot] + WidestVisibleAnswer(tv) + kFrameAfterWidest + tv->imgChosenAnswerRight->Width();
  for (int t = 0; t < 5; ++t)
    if (t != slot && tv->AnswerLabel(t)->Visible() && p.top[t] == p.top[slot] && p.left[t] > p.left[slot])
      right = std::min(right, p.left[t] - kBadgeOffset - kFrameBeforeBadge);
  return right;
}

// Every shown answer with its badge, and its frame, inside the bar; the lower row also clear of
// the viewer block's ring when that is on. The frame takes in its badge and answer, so it alone is
// measured.
bool AnswersFit(const TfTVScreen* tv, int round, const AnswerPlaces& p) {
  const TImage* B = tv->imgQuestionBar;
  const bool ring = TSettings::Instance()->twitchInteractiveEnabled;
  for (int s = 0; s <= round; ++s) {
    if (!tv->AnswerLabel(s)->Visible()) continue;
    const int left = p.left[s] - kBadgeOffset - kFrameBeforeBadge;
    const int right = FrameRight(tv, p, s);
    const int bottom = p.top[s] - kFrameAboveBadge + tv->imgChosenAnswerFill->Height();
    int limit = B->Left() + B->Width();
    if (ring && bottom > tv->imgInteractivePulseBar->Top())
      limit = std::min(limit, tv->imgInteractivePulseBar->Left());
    if (left < B->Left() || right > limit) return false;
  }
  return true;
}

}  // namespace

void TfTVScreen::LayoutAnswers(int round) {
  if (round < 1 || round > 4) return;
  TLabel* A[5];
  int W[5];
  auto measure = [&] {
    for (int s = 0; s < 5; ++s) {
      A[s] = AnswerLabel(s);
      W[s] = A[s]->Width();
    }
  };
  measure();
  AnswerPlaces places = PlaceAnswers(round, imgQuestionBar, W);
  // Answers too wide for the bar take a smaller font, all of them alike, until they fit.
  for (int px = A[0]->Font().PixelSize() - 1; px >= kMinAnswerPx && !AnswersFit(this, round, places); --px) {
    for (int s = 0; s <= round; ++s) A[s]->Font().SetHeight(-px);
    measure();
    places = PlaceAnswers(round, imgQuestionBar, W);
  }
  // At their own font the answers stand at their rows' tops, as tall as their badges give or take
  // a pixel; shrunk ones are centred on their badges' line.
  const bool shrunk = A[0]->Font().PixelSize() < kAnswerPx;
  for (int s = 0; s <= round; ++s) {
    const int drop = shrunk ? (AnswerBadge(s)->Height() - A[s]->Height()) / 2 : 0;
    A[s]->SetTop(places.top[s] + drop);
    A[s]->SetLeft(places.left[s]);
  }
  for (int s = 0; s <= round; ++s) {
    if (!A[s]->Visible()) continue;
    TImage* badge = AnswerBadge(s);
    badge->SetBounds(A[s]->Left() - kBadgeOffset, places.top[s], badge->Width(), badge->Height());
    badge->Show();
  }
  if (TSettings::Instance()->twitchInteractiveEnabled) ShowInteractive();
}

void TfTVScreen::ShowChosenAnswer(int slot) {
  if (slot < 0 || slot > 4) return;
  const TLabel* answer = AnswerLabel(slot);
  if (!answer->Visible()) return;
  const AnswerPlaces places = ShownPlaces(this);
  const int top = places.top[slot] - kFrameAboveBadge;
  imgChosenAnswerLeft->SetBounds(places.left[slot] - kBadgeOffset - kFrameBeforeBadge, top,
                                 imgChosenAnswerLeft->Width(), imgChosenAnswerLeft->Height());
  imgChosenAnswerRight->SetBounds(FrameRight(this, places, slot) - imgChosenAnswerRight->Width(), top,
                                  imgChosenAnswerRight->Width(), imgChosenAnswerRight->Height());
  const int fillLeft = imgChosenAnswerLeft->Left() + imgChosenAnswerLeft->Width();
  imgChosenAnswerFill->SetBounds(fillLeft, top, imgChosenAnswerRight->Left() - fillLeft,
                                 imgChosenAnswerFill->Height());
  imgChosenAnswerLeft->Show();
  imgChosenAnswerFill->Show();
  imgChosenAnswerRight->Show();
}

void TfTVScreen::SetAnswersCount(int n) { lblInteractiveAnswersCount->SetCaption(IntToStr(n)); }

void TfTVScreen::ShowInteractive() { SetInteractiveVisible(true); }

void TfTVScreen::HideInteractive() { SetInteractiveVisible(false); }

// The viewer block comes and goes with its counter at zero.
void TfTVScreen::SetInteractiveVisible(bool on) {
  imgInteractivePulse->SetVisible(on);
  imgInteractivePulseBar->SetVisible(on);
  lblInteractiveAnswersCount->SetVisible(on);
  lblInteractiveAnswersCount->SetCaption(QStringLiteral("0"));
  lblInteractiveInfo->SetVisible(on);
}

void TVScreenShowQuestion(const QString& text) {
  TfTVScreen* tv = fTVScreen;
  if (!tv) return;
  const TImage* B = tv->imgQuestionBar;
  TLabel* Q = tv->LabelQuestion;
  auto centre = [&] { Q->SetLeft(B->Left() + (B->Width() - Q->Width()) / 2); };
  Q->SetWordWrap(false);
  Q->SetAutoSize(true);
  Q->SetCaption(text);
  centre();
  // A question too long for one line wraps at the widest the bar takes and grows downward.
  if (Q->Width() >= kMaxTextWidth) {
    Q->SetWordWrap(true);
    Q->SetAutoSize(false);
    Q->SetWidth(kMaxTextWidth);
    Q->SetAutoSize(true);
  } else {
    Q->SetWordWrap(false);
  }
  centre();
  Q->Show();
  ClearBar(tv);
}

void TVScreenClearQuestion() {
  TfTVScreen* tv = fTVScreen;
  if (!tv) return;
  tv->LabelQuestion->Hide();
  ClearBar(tv);
}

void TVScreenClearShow() {
  TfTVScreen* tv = fTVScreen;
  if (!tv) return;
  // The five cards of a game's start, without the clock of a duel that is over.
  TVScreenSetRoundLayout(1);
  TVScreenClearQuestion();
  for (int i = 0; i < 5; ++i) tv->MoneyLabel(i)->SetCaption(FormatInt(0));
}

void TVScreenSetRoundLayout(int layout) {
  TfTVScreen* tv = fTVScreen;
  if (!tv) return;
  tv->HideInteractive();
  TImage* cards = nullptr;
  switch (layout) {
    case 1: {
      // Steps of 283, the fifth one pixel further.
      const int moneyLefts[5] = {277, 559, 842, 1125, 1409};
      const int nameLefts[5] = {285, 567, 850, 1133, 1417};
      for (int i = 0; i < 5; ++i) {
        PlaceMoney(tv->MoneyLabel(i), moneyLefts[i], 236, taCenter);
        PlaceName(tv->NameLabel(i), nameLefts[i], taLeftJustify);
      }
      cards = tv->__imgLayoutRound1;
      break;
    }
    case 2: {
      const int moneyLefts[4] = {277, 628, 984, 1338};
      const int nameLefts[4] = {285, 639, 996, 1352};
      SeatPlayersInGame(tv, moneyLefts, nameLefts, 4, 308);
      cards = tv->__imgLayoutRound2;
      break;
    }
    case 3: {
      const int moneyLefts[3] = {277, 750, 1234};
      const int nameLefts[3] = {285, 759, 1244};
      SeatPlayersInGame(tv, moneyLefts, nameLefts, 3, 412);
      cards = tv->__imgLayoutRound3;
      break;
    }
    case 4: {
      bool first = true;
      for (int i = 0; i < 5; ++i) {
        if (!InGame(i)) {
          HidePlayer(tv, i);
        } else if (first) {
          PlaceLeftSeat(tv, i);
          first = false;
        } else {
          PlaceRightSeat(tv, i);
        }
      }
      cards = tv->__imgLayoutRoundDuel;
      break;
    }
    case 5: {
      const int moneyLeft = 625, nameLeft = 641;
      SeatPlayersInGame(tv, &moneyLeft, &nameLeft, 1, 665);
      cards = tv->__imgLayoutRoundFinal;
      break;
    }
    default: return;
  }
  tv->imgPlayers->Picture()->Assign(cards->Picture());
  ShowClock(tv, layout == 4);
}

void TVScreenSetDuelLayout(int asker, int answerer) {
  TfTVScreen* tv = fTVScreen;
  if (!tv) return;
  for (int i = 0; i < 5; ++i) {
    if (InGame(i) && i == asker) PlaceLeftSeat(tv, i);
    else if (InGame(i) && i == answerer) PlaceRightSeat(tv, i);
    else HidePlayer(tv, i);
  }
  tv->imgPlayers->Picture()->Assign(tv->__imgLayoutRoundDuel->Picture());
  ShowClock(tv, true);
}

void TVScreenSetAnswerLabel(boost::shared_ptr<TLabel> label, int, int left, int width,
                            const QString& text, bool visible) {
  if (!label) return;
  // Each question starts from the answers' own font; its layout shrinks it when the bar is too
  // narrow for them.
  label->Font().SetHeight(-kAnswerPx);
  label->SetLeft(left);
  label->SetWidth(width);
  label->SetCaption(text);
  // The layout reads the width, which is the text's even when the text is the one shown before.
  label->AdjustBounds();
  label->SetTransparent(true);
  label->SetVisible(visible);
}
