// The question picker: round and stage rules, the run-long memory of drawn positions, and what
// happens when a round's questions run out.
#include "core/Base.h"
#include "platform/Exception.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Each test question has two answers with the first one right, so only round, stage and text vary;
// the tests tell drawn questions apart by their text alone.
BaseQuestion Q(int round, int stage, const QString& text) {
  BaseQuestion q;
  q.round = round;
  q.stage = stage;
  q.text = text;
  q.answers = {"a", "b"};
  q.rightAnswerIndex = 0;
  return q;
}

// Each test starts with an empty usedQuestionIndices and the shared generator seeded with 1, so
// the sequence of draws is the same on every run.
class Picker : public ::testing::Test {
protected:
  void SetUp() override {
    // usedQuestionIndices belongs to no base and outlives a load. Without clearing it, positions
    // drawn in an earlier test would stay excluded here.
    usedQuestionIndices.clear();
    RandSeed(1);
  }
  // count is zeroed together with the list so that it matches what AddQuestion then builds up.
  void Fill(std::initializer_list<BaseQuestion> qs) {
    base_.questions.clear();
    base_.count = 0;
    for (const BaseQuestion& q : qs) base_.AddQuestion(q);
  }
  // A set drops order and repeats. Comparing it to an expected set checks that each expected
  // question came out at least once and that no other question did.
  QSet<QString> Draw(int times, int round, int stage) {
    QSet<QString> texts;
    for (int i = 0; i < times; ++i) texts.insert(base_.PickQuestion(round, stage).text);
    return texts;
  }
  TarvexBase base_;
};

TEST_F(Picker, DrawsFromTheSharedGeneratorOverTheWholeBase) {
  // After seeding 1 the draws are 119927 and 950081144: modulo 10 positions 7 and 4.
  Fill({Q(2, -1, "0"), Q(2, -1, "1"), Q(2, -1, "2"), Q(2, -1, "3"), Q(1, -1, "4"), Q(2, -1, "5"),
        Q(2, -1, "6"), Q(1, -1, "7"), Q(2, -1, "8"), Q(2, -1, "9")});
  // Positions 7 and 4 both hold round-1 questions, so each draw is taken as it lands, with no
  // further drawing.
  EXPECT_EQ(base_.PickQuestion(1, 0).text, "7");
  EXPECT_EQ(base_.PickQuestion(1, 0).text, "4");
  // The memory stores positions in the whole base, not positions among the round's own questions.
  EXPECT_EQ(usedQuestionIndices, (std::vector<uint32_t>{7, 4}));
}

TEST_F(Picker, TwoQuestionsOfARoundComeOutOnceEach) {
  Fill({Q(1, -1, "a"), Q(2, -1, "x"), Q(1, -1, "b"), Q(3, -1, "y")});
  // The round-1 questions sit at positions 0 and 2. Two draws give both of them, so neither came
  // out twice.
  EXPECT_EQ(Draw(2, 1, 0), QSet<QString>({"a", "b"}));
  EXPECT_EQ(usedQuestionIndices.size(), 2u);
  // The round's questions are used up: they come round again rather than the show stopping,
  // and the other rounds' drawn positions stay excluded.
  EXPECT_EQ(base_.PickQuestion(2, 0).text, "x");
  EXPECT_EQ(Draw(2, 1, 0), QSet<QString>({"a", "b"}));
  EXPECT_EQ(base_.PickQuestion(3, 0).text, "y");
  // This snapshot checks that taking a used-up round again does not make the memory grow.
  const std::vector<uint32_t> before = usedQuestionIndices;
  EXPECT_EQ(base_.PickQuestion(2, 0).text, "x");  // again, after forgetting only its position
  EXPECT_EQ(std::count(usedQuestionIndices.begin(), usedQuestionIndices.end(), 1u), 1);
  // Position 1 ("x") was dropped from the memory and added back, so it appears once. Position 3
  // ("y") was left untouched.
  EXPECT_EQ(std::count(usedQuestionIndices.begin(), usedQuestionIndices.end(), 3u), 1);
  EXPECT_EQ(usedQuestionIndices.size(), before.size());
}

TEST_F(Picker, RoundRulesIgnoreTheStageField) {
  Fill({Q(1, 3, "round one, stage 3"), Q(5, 0, "final"), Q(2, -1, "round two")});
  // In rounds 1 to 4 the stage field is never compared. The question comes out on every draw
  // because its used-up round is forgotten each time.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(base_.PickQuestion(1, 0).text, "round one, stage 3");
  // When a final stage is asked for, a question with stage 0 fits it.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(base_.PickQuestion(5, 1).text, "final");
}

TEST_F(Picker, FinalStageRules) {
  Fill({Q(5, 1, "s1"), Q(5, 2, "s2"), Q(5, 3, "s3"), Q(5, 0, "any"), Q(5, -1, "none"), Q(4, 2, "r4"),
        Q(5, 2, "s2b")});
  // For stage 2, the questions with stage 2 and the one with stage 0 fit. Stage 1, stage 3, a
  // blank stage and the round-4 question with stage 2 do not.
  EXPECT_EQ(Draw(3, 5, 2), QSet<QString>({"s2", "s2b", "any"}));
  // The memory is cleared so that the stage-2 draws do not exclude those positions from the next
  // draw.
  usedQuestionIndices.clear();
  // For stage 0, every round-5 question fits, including the one with a blank stage (-1).
  EXPECT_EQ(Draw(6, 5, 0), QSet<QString>({"s1", "s2", "s3", "any", "none", "s2b"}));
  usedQuestionIndices.clear();
  EXPECT_EQ(Draw(2, 5, 3), QSet<QString>({"s3", "any"}));
  // The round-4 draw is unaffected by the final's positions still held in the memory.
  EXPECT_EQ(Draw(1, 4, 0), QSet<QString>({"r4"}));
}

TEST_F(Picker, PositionsStayExcludedAfterAnotherBaseIsLoaded) {
  Fill({Q(1, -1, "old0"), Q(1, -1, "old1"), Q(1, -1, "old2")});
  EXPECT_EQ(Draw(2, 1, 0).size(), 2);
  const std::vector<uint32_t> drawn = usedQuestionIndices;
  Fill({Q(1, -1, "new0"), Q(1, -1, "new1"), Q(1, -1, "new2"), Q(1, -1, "new3")});
  QSet<QString> expected{"new0", "new1", "new2", "new3"};
  for (uint32_t p : drawn) expected.remove(QString("new%1").arg(p));
  EXPECT_EQ(Draw(2, 1, 0), expected);
}

TEST_F(Picker, NoFittingQuestionRaisesAClearError) {
  struct Case { int round, stage; QString message; };
  const Case cases[] = {
      {1, 0, "В базе вопросов нет ни одного вопроса для раунда 1."},
      {4, 0, "В базе вопросов нет ни одного вопроса для раунда 4."},
      {5, 3, "В базе вопросов нет ни одного вопроса для финала (этап 3)."},
  };
  // This base has no question for round 1 or round 4. For stage 3 nothing fits, because only stage
  // 3 and stage 0 would fit and the base has neither.
  Fill({Q(2, -1, "r2"), Q(5, 1, "s1"), Q(5, -1, "none")});
  for (const Case& c : cases) {
    try {
      base_.PickQuestion(c.round, c.stage);
      ADD_FAILURE() << c.round;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // A pick that throws records no position.
  EXPECT_TRUE(usedQuestionIndices.empty());
  Fill({});
  try {
    base_.PickQuestion(1, 0);
    FAIL() << "an empty base has no question";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "В базе вопросов нет ни одного вопроса для раунда 1.");
  }
  // With no round-5 question at all and stage 0 asked for, the message names the final without a
  // stage.
  Fill({Q(1, -1, "r1")});
  try {
    base_.PickQuestion(5, 0);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "В базе вопросов нет ни одного вопроса для финала.");
  }
}

// One fitting question among 20000 is still found every time, so random misses do not make the
// picker give up.
TEST_F(Picker, OneFittingQuestionAmongManyIsFound) {
  base_.questions.clear();
  for (int i = 0; i < 20000; ++i) base_.AddQuestion(Q(2, -1, "other"));
  // The fitting question is put in place directly, without going through AddQuestion.
  base_.questions[12345] = Q(1, -1, "the one");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(base_.PickQuestion(1, 0).text, "the one");
}

TEST(QuestionAt, CopiesAndChecksThePosition) {
  TarvexBase base;
  base.AddQuestion(Q(1, -1, "first"));
  base.AddQuestion(Q(2, -1, "second"));
  // QuestionAt hands back a copy, so changing it leaves the stored question as it was.
  BaseQuestion copy = base.QuestionAt(1);
  copy.text = "changed";
  EXPECT_EQ(base.questions[1].text, "second");
  // Both a position past the end and a negative position raise an Exception.
  EXPECT_THROW(base.QuestionAt(2), Exception);
  EXPECT_THROW(base.QuestionAt(-1), Exception);
}

}  // namespace
