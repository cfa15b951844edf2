// Every round question of the default base, in every order its answers can be shown in, laid out
// on the TV screen with the window's own fonts: the question, each answer with its badge and the
// chosen-answer frame in front of any of them stay inside the question bar, and the lower row
// keeps clear of the viewers' block.
#include "support/GameFixture.h"

#include "core/Base.h"

#include <QRect>
#include <algorithm>
#include <numeric>

namespace {

QRect Bounds(const TControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); }

class TVBaseFitTest : public vqtest::GameTest {};

TEST_F(TVBaseFitTest, EveryQuestionOfTheDefaultBaseFitsTheBarInEveryAnswerOrder) {
  Settings()->twitchInteractiveEnabled = true;  // the viewer block narrows the lower row
  ASSERT_TRUE(TarvexBase::Instance()->LoadFromFile(QStringLiteral("main.dat")));
  const QList<BaseQuestion>& questions = TarvexBase::Instance()->questions;
  ASSERT_GT(questions.size(), 100);
  TfTVScreen* tv = fTVScreen;
  tv->Show();
  const QRect bar = Bounds(tv->imgQuestionBar);
  const QRect ring = Bounds(tv->imgInteractivePulseBar);
  int orders = 0, shrunk = 0;
  for (const BaseQuestion& q : questions) {
    const int r = q.round;
    if (r < 1 || r > 4 || q.answers.size() < r + 1) continue;
    SCOPED_TRACE(q.text.toStdString());
    TVScreenShowQuestion(q.text);
    const QRect question = Bounds(tv->LabelQuestion);
    EXPECT_TRUE(bar.contains(question));
    std::vector<int> order(size_t(r) + 1);
    std::iota(order.begin(), order.end(), 0);
    do {
      ++orders;
      for (int s = 0; s <= r; ++s)
        TVScreenSetAnswerLabel(tv->answerLabels[s], 0, 0, 0, q.answers[order[size_t(s)]], true);
      tv->LayoutAnswers(r);
      if (tv->answerLabels[0]->Font().PixelSize() < 24) ++shrunk;
      for (int s = 0; s <= r; ++s) {
        const QRect answer = Bounds(tv->answerLabels[s].get());
        const QRect badge = Bounds(tv->answerBadges[s].get());
        EXPECT_GE(answer.top(), question.bottom()) << "slot " << s;
        tv->ShowChosenAnswer(s);
        const QRect frame = Bounds(tv->imgChosenAnswerLeft).united(Bounds(tv->imgChosenAnswerRight));
        for (const QRect& piece : {answer, badge, frame}) {
          EXPECT_TRUE(bar.contains(piece)) << "slot " << s << " of " << orders;
          EXPECT_FALSE(piece.intersects(ring)) << "slot " << s << " of " << orders;
        }
        // The frame takes in the badge and the answer.
        EXPECT_TRUE(frame.contains(QRect(badge.left(), answer.top(), answer.right() - badge.left(), 1)));
      }
    } while (std::next_permutation(order.begin(), order.end()));
  }
  EXPECT_GT(orders, 2000);
  // The long answers of the base really are shrunk; most questions keep the full size.
  EXPECT_GT(shrunk, 0);
  EXPECT_LT(shrunk, orders / 2);
}

}  // namespace
