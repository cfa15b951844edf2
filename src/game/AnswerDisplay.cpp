// The answers on screen: the shuffle into slots, the texts on the three screens, the columns
// under the question panel and the frame around one answer.
#include "game/GameState.h"
#include "game/MainForm.h"
#include "host/Uhostmode.h"
#include "host/uTVScreen.h"
#include "platform/Random.h"

#include <algorithm>
#include <numeric>

namespace {

struct Spot {
  int left = 0, top = 0;
};

// Offsets from the question panel (game screen) and from the TV screen's question bar, per round
// and slot.
struct ProvisionalRow {
  int gameLeft, gameTop, tvLeft, tvTop;
};
const ProvisionalRow kProvisional[5][5] = {
    {},
    {{300, 160, 300, 232}, {600, 160, 600, 232}},
    {{300, 150, 300, 212}, {600, 150, 600, 212}, {300, 175, 300, 260}},
    {{300, 150, 300, 212}, {600, 150, 600, 212}, {300, 175, 300, 260}, {600, 175, 600, 260}},
    {{150, 150, 150, 200}, {450, 150, 450, 200}, {750, 150, 750, 200}, {300, 175, 300, 258},
     {600, 175, 600, 258}},
};

// The provisional positions are taken once per run for each round, at the first showing of one of
// its questions, and kept.
struct ProvisionalPositions {
  bool taken = false;
  Spot game[5], tv[5];
};
ProvisionalPositions provisional[5];

const ProvisionalPositions& ProvisionalFor(int round) {
  ProvisionalPositions& p = provisional[round];
  if (!p.taken) {
    const TImage* q = F->imgQuestion;
    const TImage* bar = fTVScreen ? fTVScreen->imgQuestionBar : nullptr;
    for (int s = 0; s <= round; ++s) {
      const ProvisionalRow& row = kProvisional[round][s];
      p.game[s] = {q->Left() + row.gameLeft, q->Top() + row.gameTop};
      if (bar) p.tv[s] = {bar->Left() + row.tvLeft, bar->Top() + row.tvTop};
    }
    p.taken = true;
  }
  return p;
}

int Trunc(double x) { return static_cast<int>(x); }

}  // namespace

void TF::ShuffleAnswers() {
  const int r = currentRound;
  if (r < 1 || r > 4) return;
  answerPool.fill(-1);
  answerOrder.fill(-1);
  for (int i = 0; i <= r; ++i) answerPool[i] = i;
  int k = 0;
  while (std::accumulate(answerPool.begin(), answerPool.end(), 0) != -5) {
    const int p = Random(r + 1);
    if (answerPool[p] != -1) {
      answerOrder[k++] = answerPool[p];
      answerPool[p] = -1;
    }
  }
  for (int s = 0; s <= r; ++s)
    if (answerOrder[s] == currentQuestion.rightAnswerIndex) rightAnswerSlot = s;
}

void TF::ShowAnswers() {
  TStringList texts;
  const int r = currentRound;
  shownRound = r;
  if (r >= 1 && r <= 4) {
    const ProvisionalPositions& p = ProvisionalFor(r);
    QString text[5];
    for (int s = 0; s <= r; ++s) {
      const int index = answerOrder[s];
      text[s] = index >= 0 && index < currentQuestion.answers.size() ? currentQuestion.answers[index]
                                                                      : QString();
      PlaceLabel(answerLabels[s], p.game[s].top, p.game[s].left, 12 * int(text[s].size()), text[s], 20,
                 true);
      // The layout reads the width, which is the text's even when the text is the one shown before.
      answerLabels[s]->AdjustBounds();
      texts.Add(text[s]);
    }
    for (int s = 0; s <= r; ++s) {
      if (!fTVScreen) break;
      TVScreenSetAnswerLabel(fTVScreen->answerLabels[s], p.tv[s].top, p.tv[s].left,
                             18 * int(text[s].size()), text[s], true);
    }
  }
  HostModeRevealAnswers(r + 1, texts, currentQuestion.comment);
  for (int s = 0; s <= std::min(r, 4); ++s) numberImages[s]->Show();
}

void TF::LayoutAnswers() {
  const int r = currentRound;
  const TImage* q = imgQuestion;
  boost::array<int, 5> w;
  for (int s = 0; s < 5; ++s) w[s] = answerLabels[s]->Width();
  const int half = q->Width() / 2;
  if (r == 1) {
    answerLabels[0]->SetLeft(Trunc(half + q->Left() - 50 - (w[0] + w[1]) / 2.0));
    answerLabels[1]->SetLeft(answerLabels[0]->Left() + w[0] + 100);
    answerLabels[0]->SetTop(q->Top() + 160);
    answerLabels[1]->SetTop(q->Top() + 160);
  } else if (r == 2 || r == 3) {
    // The left column holds slots 0 and 2; only slot 1's width counts for the right one.
    const int c = std::max(w[0], w[2]);
    const int x = Trunc(half + q->Left() - 50 - (c + w[1]) / 2.0);
    answerLabels[0]->SetLeft(x);
    answerLabels[2]->SetLeft(x);
    answerLabels[1]->SetLeft(x + c + 100);
    if (r == 3) answerLabels[3]->SetLeft(x + c + 100);
  } else if (r == 4) {
    answerLabels[0]->SetLeft(Trunc(q->Left() + q->Width() / 2.0 - 100 - (w[0] + w[1] + w[2]) / 2.0));
    answerLabels[1]->SetLeft(answerLabels[0]->Left() + w[0] + 100);
    answerLabels[2]->SetLeft(answerLabels[1]->Left() + w[1] + 100);
    answerLabels[3]->SetLeft(Trunc(q->Left() + q->Width() / 2.0 - 50 - (w[3] + w[4]) / 2.0));
    answerLabels[4]->SetLeft(answerLabels[3]->Left() + w[3] + 100);
  }
  if (r > 1) {
    const int columns = r >= 4 ? 3 : 2;
    for (int s = 0; s < 5; ++s) answerLabels[s]->SetTop(q->Top() + 150 + 25 * (s / columns));
  }
  for (int s = 0; s <= std::min(r, 4); ++s) {
    numberImages[s]->SetTop(answerLabels[s]->Top() - 2);
    numberImages[s]->SetLeft(answerLabels[s]->Left() - 30);
  }
}

void TF::PlaceAnswerMarker(int slot) {
  const TImage* badge = numberImages.at(static_cast<size_t>(slot));
  imgChAnsLeft->SetTop(badge->Top() - 10);
  imgChAnsLeft->SetLeft(badge->Left() - 10);
  imgChoosenAnswer->SetTop(imgChAnsLeft->Top());
  imgChoosenAnswer->SetLeft(imgChAnsLeft->Left() + imgChAnsLeft->Width());
  imgChAnsRight->SetTop(imgChoosenAnswer->Top());
  imgChAnsRight->SetLeft(imgChoosenAnswer->Left() + imgChoosenAnswer->Width());
}
