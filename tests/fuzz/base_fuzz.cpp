// The question-base reader on any bytes: a load that fails says so once and keeps the base
// consistent; whatever loads serves a draw for every round and every final stage, or says that the
// base has no question for it.
// fuzz-runs: 120000
#include "FuzzSupport.h"

#include "core/Base.h"
#include "platform/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vqfuzz::WriteFile("base/fuzz.dat", data, size);
  vqfuzz::Dialogs().ClearRecords();
  usedQuestionIndices.clear();

  TarvexBase base;
  const bool loaded = base.LoadFromFile(QStringLiteral("fuzz.dat"));
  if (loaded != vqfuzz::Dialogs().Records().empty()) vqfuzz::Fail("a message exactly when the load fails");
  if (base.count != base.questions.size()) vqfuzz::Fail("count is the number of questions");
  if (!loaded) return 0;

  const struct { int32_t round, stage; } draws[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}};
  for (const auto& d : draws) {
    try {
      const BaseQuestion q = base.PickQuestion(d.round, d.stage);
      if (q.round != d.round) vqfuzz::Fail("the drawn question is of the round asked for");
      if (q.answers.size() > 32) vqfuzz::Fail("at most 32 answers");
    } catch (const Exception& e) {
      for (const BaseQuestion& q : base.questions)
        if (q.round == d.round && (d.round < 5 || d.stage == 0 || q.stage == d.stage || q.stage == 0))
          vqfuzz::Fail("no question reported while one fits");
    }
  }
  return 0;
}
