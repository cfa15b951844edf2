// Every round question of the default base, in every order its answers can be shown in, laid out
// on the TV screen with the window's own fonts: the question, each answer with its badge and the
// chosen-answer frame in front of any of them stay inside the question bar, and the lower row
// keeps clear of the viewers' block. A frame never reaches another answer's badge or text; the
// frames of a question share one width wherever that width leaves the neighbours clear, and
// shrunk answers stand centred on their badges' line.
#include "support/GameFixture.h"

#include "core/Base.h"

#include <QRect>
#include <algorithm>
#include <cstdlib>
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
  int orders = 0, shrunk = 0, shortened = 0;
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
      const bool small = tv->answerLabels[0]->Font().PixelSize() < 24;
      if (small) ++shrunk;
      QRect answers[5], badges[5], frames[5];
      for (int s = 0; s <= r; ++s) {
        answers[s] = Bounds(tv->answerLabels[s].get());
        badges[s] = Bounds(tv->answerBadges[s].get());
      }
      for (int s = 0; s <= r; ++s) {
        const QRect &answer = answers[s], &badge = badges[s];
        EXPECT_GE(answer.top(), question.bottom()) << "slot " << s;
        tv->ShowChosenAnswer(s);
        const QRect pieces[3] = {Bounds(tv->imgChosenAnswerLeft), Bounds(tv->imgChosenAnswerFill),
                                 Bounds(tv->imgChosenAnswerRight)};
        const QRect frame = frames[s] = pieces[0].united(pieces[2]);
        for (const QRect& piece : {answer, badge, frame}) {
          EXPECT_TRUE(bar.contains(piece)) << "slot " << s << " of " << orders;
          EXPECT_FALSE(piece.intersects(ring)) << "slot " << s << " of " << orders;
        }
        // The frame takes in the badge and the answer, and nothing of the others: it keeps as much
        // room before another's badge as it has before its own.
        EXPECT_TRUE(frame.contains(QRect(badge.left(), answer.top(), answer.right() - badge.left(), 1)));
        const int room = badge.left() - frame.left();
        for (int t = 0; t <= r; ++t) {
          if (t == s) continue;
          for (const QRect& piece : pieces) {
            const QRect reach = piece.adjusted(0, 0, room, 0);
            EXPECT_FALSE(reach.intersects(badges[t]) || reach.intersects(answers[t]))
                << "slot " << s << " framed over slot " << t << " of " << orders;
          }
        }
        // A shrunk answer and the frame stand centred on the badge's line.
        if (small) {
          EXPECT_LE(std::abs(answer.top() * 2 + answer.height() - (badge.top() * 2 + badge.height())), 1)
              << "slot " << s;
        }
        EXPECT_LE(std::abs(frame.top() * 2 + frame.height() - (badge.top() * 2 + badge.height())), 1);
      }
      // One width for every frame, the widest answer's, wherever that width keeps its room before
      // the other answers; shorter only where it would not.
      const int widest = int(std::max_element(answers, answers + r + 1, [](const QRect& a, const QRect& b) {
                               return a.width() < b.width();
                             }) - answers);
      for (int s = 0; s <= r; ++s) {
        QRect full = frames[s];
        full.setWidth(frames[widest].width());
        const QRect reach = full.adjusted(0, 0, badges[s].left() - full.left(), 0);
        bool clear = true;
        for (int t = 0; t <= r; ++t)
          if (t != s && (reach.intersects(badges[t]) || reach.intersects(answers[t]))) clear = false;
        if (!clear) {
          ++shortened;
          continue;
        }
        EXPECT_EQ(frames[s].width(), full.width()) << "slot " << s << " of " << orders;
      }
    } while (std::next_permutation(order.begin(), order.end()));
  }
  EXPECT_GT(orders, 2000);
  // The long answers of the base really are shrunk; most questions keep the full size.
  EXPECT_GT(shrunk, 0);
  EXPECT_LT(shrunk, orders / 2);
  // Some frames of the base really do end short of a neighbour.
  EXPECT_GT(shortened, 0);
}

}  // namespace
