// Host-console operations called by the show.
#include "host/Uhostmode.h"

#include "game/MainForm.h"
#include "host/uHostModeNew.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kLines = 5;

using AnswerLine = TfHostModeNew::AnswerLine;

std::array<AnswerLine, kLines> Lines() { return fHostModeNew->AnswerLines(); }

std::array<TButton*, 5> SelectPlayerButtons() {
  TfHostModeNew& c = *fHostModeNew;
  return {c.btnSelectPlayerOne, c.btnSelectPlayerTwo, c.btnSelectPlayerThree, c.btnSelectPlayerFour,
          c.btnSelectPlayerFive};
}

void SetStyle(const AnswerLine& line, TFontStyles style) {
  line.mark->Font().SetStyle(style);
  line.text->Font().SetStyle(style);
}

void SetEnabled(const AnswerLine& line, bool enabled) {
  line.mark->SetEnabled(enabled);
  line.text->SetEnabled(enabled);
}

// Shows text on the line, enabled and plain.
void ShowLine(const AnswerLine& line, const QString& text) {
  line.text->SetCaption(text);
  SetEnabled(line, true);
  SetStyle(line, 0);
}

// Empties the lines from 'from' (0-based) to the last: no text, disabled, plain.
void ClearLinesFrom(int from) {
  const auto lines = Lines();
  for (int i = std::max(from, 0); i < kLines; ++i) {
    lines[size_t(i)].text->SetCaption(QString());
    SetEnabled(lines[size_t(i)], false);
    SetStyle(lines[size_t(i)], 0);
  }
}

void ShowComment(const QString& comment) {
  fHostModeNew->lblQuestionComment->SetCaption(comment);
  fHostModeNew->lblQuestionComment->SetVisible(true);
}

}  // namespace

void HostModeOpen() {
  fHostModeNew->Show();
  F->lblHostModeHint->SetVisible(false);
  // The hint stays the one the show last set: a console opened late shows what the show waits for.
  const auto buttons = SelectPlayerButtons();
  for (size_t n = 0; n < buttons.size(); ++n)
    buttons[n]->SetCaption(QStringLiteral("Выбрать ") + F->nameLabels[n]->Caption());
}

void HostModeSetQuestion(const QString& text) {
  fHostModeNew->SetQuestionText(text);
  ClearLinesFrom(0);
  fHostModeNew->lblQuestionComment->SetVisible(false);
}

void HostModeShowFinalQuestion(const QString& text, const TStringList& answers, const QString& comment) {
  fHostModeNew->SetQuestionText(text);
  // Only the first five accepted answers fit; line 1 is always the first, which the verdict
  // button for a right answer copies. Every accepted spelling reads alike: enabled and plain
  // (a line left bold by round 4 would look like "the" answer); the marks stay disabled.
  const int shown = std::min(answers.Count(), kLines);
  const auto lines = Lines();
  for (int i = 0; i < shown; ++i) {
    ShowLine(lines[size_t(i)], answers.Strings(i));
    lines[size_t(i)].mark->SetEnabled(false);
  }
  ClearLinesFrom(shown);
  ShowComment(comment);
}

void HostModeRevealAnswers(int count, const TStringList& answers, const QString& comment) {
  const int shown = std::clamp(std::min(count, answers.Count()), 0, kLines);
  const auto lines = Lines();
  for (int i = 0; i < shown; ++i) ShowLine(lines[size_t(i)], answers.Strings(i));
  ClearLinesFrom(shown);
  ShowComment(comment);
  fHostModeNew->btnShowQuestionAndAnswersClick(fHostModeNew->btnShowQuestionAndAnswers);
  fHostModeNew->pnlInteractiveAnswersCount->SetCaption(FormatInt(0));
}

void HostModeMarkAnswer(int slot) {
  const auto lines = Lines();
  for (int i = 0; i < kLines; ++i) SetStyle(lines[size_t(i)], i == slot ? fsBold : 0);
}

void HostModeSetRound(int round, int count) { fHostModeNew->SetRoundIndicator(round, count); }

void HostModeEnableNextAction() { fHostModeNew->EnableNextAction(); }

void HostModeEnableTime() { fHostModeNew->btnTime->SetEnabled(true); }

void HostModeSetHint(const QString& text) { fHostModeNew->sbHostHints->SetSimpleText(text); }

void HostModeEnableSelectPlayers(int asker) {
  const auto buttons = SelectPlayerButtons();
  for (int n = 1; n <= 5; ++n)
    if (n != asker && F->isPlayerInGame[size_t(n)]) buttons[size_t(n - 1)]->SetEnabled(true);
}

void HostModeDisableSelectPlayers() {
  for (TButton* b : SelectPlayerButtons()) b->SetEnabled(false);
}

void HostModeEnableFinalVerdict() {
  fHostModeNew->btnFinalAcceptAsRight->SetEnabled(true);
  fHostModeNew->btnFinalAcceptAsWrong->SetEnabled(true);
}

void HostModeDisableFinalVerdict() {
  fHostModeNew->btnFinalAcceptAsRight->SetEnabled(false);
  fHostModeNew->btnFinalAcceptAsWrong->SetEnabled(false);
}

void HostModeClearShow(const QString& hint) {
  fHostModeNew->SetQuestionText(QString());
  ClearLinesFrom(0);
  fHostModeNew->lblQuestionComment->SetVisible(false);
  fHostModeNew->pnlInteractiveAnswersCount->SetCaption(FormatInt(0));
  HostModeSetHint(hint);
}

void HostModeDisableShowButtons() {
  fHostModeNew->btnNextAction->SetEnabled(false);
  fHostModeNew->btnTime->SetEnabled(false);
  HostModeDisableFinalVerdict();
  HostModeDisableSelectPlayers();
}
