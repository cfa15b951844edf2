// The question on screen and the check of a typed final answer.
#include "game/Gamelogic.h"

#include "core/Audio.h"
#include "game/GameState.h"
#include "game/MainForm.h"
#include "host/Uhostmode.h"
#include "host/uTVScreen.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <optional>

namespace {

// The display needs round + 1 answers and the right one among them; the final needs at least one
// accepted answer.
bool CanBeShown(const BaseQuestion& q, int round) {
  if (round >= 5) return !q.answers.isEmpty();
  return q.answers.size() >= round + 1 && q.rightAnswerIndex >= 0 && q.rightAnswerIndex <= round;
}

// Leaves the game for the menu, as closing F does, with a word for the player why. The show's
// timers stop at once; the message and the close come once the running handler has finished, so
// that no step of the show runs on the emptied board.
void LeaveGameWithMessage(const QString& message) {
  F->StopGameTimers();
  RunOnUiThread([message] {
    ShowMessage(message);
    if (F && F->Visible()) F->Close();
  });
}

// A question of the round (and stage) that the screen can show. A question that cannot be shown
// (too few answers in the base) is passed over; when the base has none at all, the game is left.
std::optional<BaseQuestion> DrawQuestion(int round, int stage) {
  boost::shared_ptr<TarvexBase> base = TarvexBase::Instance();
  try {
    for (int tries = 0; tries <= base->count; ++tries) {
      BaseQuestion q = base->PickQuestion(round, stage);
      if (CanBeShown(q, round)) return q;
    }
  } catch (const Exception& e) {
    LeaveGameWithMessage(e.Message());
    return std::nullopt;
  }
  LeaveGameWithMessage(round < 5 ? QStringLiteral("В базе вопросов нет ни одного вопроса для раунда %1 "
                                                  "с %2 вариантами ответа.").arg(round).arg(round + 1)
                                 : QStringLiteral("В базе вопросов нет ни одного вопроса для финала "
                                                  "с принятым ответом."));
  return std::nullopt;
}

}  // namespace

void HideQuestion() {
  F->imgQuestion->Hide();
  F->LabelMoney->Hide();
  PutQuestionAway();
}

void PutQuestionAway() {
  F->LabelQuestion->Hide();
  TVScreenClearQuestion();
}

void ShowQuestionFrame() {
  F->imgQuestion->Show();
  F->imgBorder->Show();
}

namespace {
// The panel's black window for the question (in the panel picture's own pixels), the margin the
// text keeps inside it, and the question's own font with the least it shrinks to.
constexpr int kWindowTop = 26, kWindowBottom = 138, kWindowMargin = 3;
constexpr int kQuestionPx = 16, kMinQuestionPx = 11;
constexpr int kQuestionOffset = 47;
}  // namespace

void WrapAndCentreQuestion() {
  TLabel* label = F->LabelQuestion;
  TImage* panel = F->imgQuestion;
  auto centre = [&] { label->SetLeft(panel->Left() + (panel->Width() - label->Width()) / 2); };
  label->Font().SetHeight(-kQuestionPx);
  centre();
  const int maxWidth = label->Constraints().MaxWidth;
  if (label->Width() == maxWidth) {
    // Too long for one line: wrap at the maximum width and grow downwards.
    label->SetWordWrap(true);
    label->SetAutoSize(false);
    label->SetWidth(maxWidth + 1);
    label->SetAutoSize(true);
    // Only a question taller than the whole window takes a smaller font.
    const int room = kWindowBottom - kWindowTop - 2 * kWindowMargin;
    for (int px = kQuestionPx - 1; px >= kMinQuestionPx && label->Height() > room; --px)
      label->Font().SetHeight(-px);
  } else {
    label->SetWordWrap(false);
  }
  centre();
  PlaceQuestionInPanel();
}

void PlaceQuestionInPanel() {
  // Its own place is a little below the window's top; a question of more lines than fit from
  // there rises as far as it needs, so its last line stays inside the window.
  TLabel* label = F->LabelQuestion;
  const int top = F->imgQuestion->Top();
  const int lowest = top + kWindowBottom - kWindowMargin - label->Height();
  label->SetTop(std::max(top + kWindowTop + kWindowMargin, std::min(top + kQuestionOffset, lowest)));
}

bool ShowRoundQuestion() {
  std::optional<BaseQuestion> q = DrawQuestion(currentRound, 0);
  if (!q) return false;
  TLabel* label = F->LabelQuestion;
  label->SetWordWrap(false);
  label->SetAutoSize(true);
  F->currentQuestion = *q;
  label->SetCaption(F->currentQuestion.text);
  WrapAndCentreQuestion();
  label->Show();
  F->tmrWaiting->SetEnabled(true);
  HostModeSetQuestion(label->Caption());
  TVScreenShowQuestion(label->Caption());
  AudioPlay(vqSoundEvent::vq_question);
  return true;
}

bool ShowFinalQuestion() {
  std::optional<BaseQuestion> q = DrawQuestion(currentRound, F->finalStage);
  if (!q) return false;
  F->currentQuestion = *q;
  TLabel* label = F->LabelQuestion;
  label->SetWordWrap(false);
  label->SetAutoSize(true);
  label->SetCaption(F->currentQuestion.text);
  WrapAndCentreQuestion();
  for (TControl* c : std::initializer_list<TControl*>{F->LabelQuestion, F->LabelMoney, F->imgTotalPrize,
                                                      F->imgPulseBar, F->imgTicker})
    c->Show();
  TStringList answers;
  for (const QString& a : F->currentQuestion.answers) answers.Add(a);
  HostModeShowFinalQuestion(label->Caption(), answers, F->currentQuestion.comment);
  TVScreenShowQuestion(label->Caption());
  return true;
}

void EnableHatches(bool flag) {
  for (TImage* h : hatchImages) h->SetEnabled(flag);
  for (TImage* n : numberImages) n->SetEnabled(flag);
}

void EnableWaitingHatches() {
  for (int h = 1; h <= 5; ++h) {
    if (h == currentHatch || !F->isPlayerInGame[h]) continue;
    hatchImages[h]->SetEnabled(true);
    numberImages[h - 1]->SetEnabled(true);
  }
}

void AnnounceAnswerResult() {
  AudioPlay(F->chosenAnswer == F->rightAnswerSlot ? vqSoundEvent::vq_true : vqSoundEvent::vq_false);
  F->tmrWaiting->SetEnabled(true);
  HostModeMarkAnswer(F->rightAnswerSlot);
}

QString ToLowerRu(const QString& text) {
  QString result = text;
  for (QChar& c : result) {
    const char16_t u = c.unicode();
    if (u >= u'А' && u <= u'Я') c = QChar(char16_t(u + 0x20));
    else if (u == u'Ё') c = QChar(u'ё');
  }
  return result;
}

bool CheckAnswer(const QString& typed, const BaseQuestion& question) {
  // Both sides are stripped alike: an accepted answer stored with blanks around it is still the
  // answer when the host's "Верный ответ!" or a computer finalist gives it exactly as stored.
  const QString answer = ToLowerRu(Trim(typed));
  for (const QString& accepted : question.answers)
    if (ToLowerRu(Trim(accepted)) == answer) return true;
  return false;
}
