// The question-base reader on bases written by makebase and on hand-broken bytes.
#include "core/Base.h"
#include "core/BaseFormat.h"
#include "platform/data_temp_dir.h"
#include "support/Harness.h"

#include <BaseWriter.h>
#include <gtest/gtest.h>

namespace {

using makebase::EncodeBase;
using makebase::Record;
using testfiles::Put;

// This message is expected when the file does not begin with the format's marker, including when
// the file is empty or too short.
const QString kWrongMagic =
    "Данный файл не является файлом базы вопросов нового формата для компьютерной игры «Варновик»!\r\n"
    "Операция прервана!";
// This message is expected when the header ends before the count or the count field cannot be read
// as a number.
const QString kBadCount =
    "Данный файл не является корректным файлом базы вопросов нового формата для компьютерной игры "
    "«Варновик»!\r\nОперация прервана!";
// For a missing file or a broken record, the message names the file exactly as it was passed in,
// without the folder.
QString General(const QString& name) {
  return "Ошибка загрузки базы вопросов: база с именем '" + name + "' не существует!";
}

// A round question has a blank stage, a right-answer character of '0' and no comment.
Record Round(QChar round, const QString& text, QVector<QString> answers = {"да", "нет"}, QChar right = '0') {
  return Record{round, ' ', text, answers, right, QString()};
}

// Byte offset of 1-based character pos of record r (0-based) in a file.
qsizetype CharOffset(int r, int pos) {
  // Each character takes two bytes, and records follow the header one after another. For example,
  // record 1 at position 1 starts kRecordChars * 2 bytes after kHeaderBytes.
  return vqqb::kHeaderBytes + qsizetype(r) * vqqb::kRecordChars * 2 + (pos - 1) * 2;
}

// Stores c at a record position as the writer would (scrambled except the last character).
void PutRecordChar(QByteArray& file, int r, int pos, char16_t c) {
  // The character goes through the same XOR as the writer uses, so the reader sees the intended
  // character after undoing it.
  if (pos <= vqqb::kScrambledChars) c = char16_t(c ^ (pos % vqqb::kScrambleModulus));
  const qsizetype at = CharOffset(r, pos);
  // The low byte comes first, as in the rest of the file.
  file[at] = char(c & 0xFF);
  file[at + 1] = char(c >> 8);
}

// PutCount overwrites the four two-byte characters of the count field, which starts at byte 264.
// The string it is given must have at least four characters.
void PutCount(QByteArray& file, const QString& four) {
  for (int i = 0; i < 4; ++i) {
    file[264 + 2 * i] = char(four[i].unicode() & 0xFF);
    file[264 + 2 * i + 1] = char(four[i].unicode() >> 8);
  }
}

class BaseReader : public vqtest::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Each test gets a fresh base of its own, not the shared instance.
    base_ = boost::shared_ptr<TarvexBase>(new TarvexBase);
  }
  // Writes base/<name> and loads it; returns what LoadFromFile said.
  bool Load(const QByteArray& bytes, const QString& name = "test.dat") {
    EXPECT_TRUE(Put("base/" + name, bytes));
    // LoadFromFile is given only the name; the file itself was written into the base folder.
    return base_->LoadFromFile(name);
  }
  // One message shown, the program asked to end.
  void ExpectFailure(const QString& message) {
    // Exactly one message was shown, and it came through ShowMessage.
    ASSERT_EQ(Dialogs().Records().size(), 1u);
    EXPECT_EQ(Dialogs().Records()[0].kind, "ShowMessage");
    EXPECT_EQ(Dialogs().Records()[0].text, message);
    EXPECT_TRUE(Application->Terminated());
  }
  void ExpectSuccess() {
    EXPECT_TRUE(Dialogs().Records().empty());
    EXPECT_FALSE(Application->Terminated());
  }
  boost::shared_ptr<TarvexBase> base_;
};

TEST_F(BaseReader, ReadsMakebaseOutputFieldForField) {
  const QString longText(255, QChar(u'Ж'));
  QVector<QString> finalAnswers{"Москва", "москва", "  столица  "};
  QVector<QString> answerSlots(32);
  answerSlots[0] = "первый";
  answerSlots[1] = "   ";  // blank: skipped
  answerSlots[2] = "";       // empty: skipped
  answerSlots[31] = "последний";
  const QVector<Record> records{
      Record{'1', ' ', "Вопрос первого раунда?", {"Да", "Нет"}, '1', "Заметка"},
      Record{'4', '3', longText, {"a", "b", "c", "d", "e"}, '4', QString(300, 'c')},
      Record{'5', '0', "Столица России?", finalAnswers, '0', "Финал"},
      Record{'5', '2', "Текст|обрезан", answerSlots, '1', "до|сюда"},
  };
  // The title is not kept (name stays empty), and the bytes after the last record are ignored.
  ASSERT_TRUE(Load(EncodeBase(records, "Заголовок, который не хранится") + QByteArray("trailing bytes")));
  ExpectSuccess();
  ASSERT_EQ(base_->count, 4);
  ASSERT_EQ(base_->questions.size(), 4);
  EXPECT_EQ(base_->name, "");

  const BaseQuestion& q0 = base_->questions[0];
  EXPECT_EQ(q0.round, 1);
  // A blank stage reads as -1.
  EXPECT_EQ(q0.stage, -1);
  EXPECT_EQ(q0.text, "Вопрос первого раунда?");
  EXPECT_EQ(q0.answers, QStringList({"Да", "Нет"}));
  // The right-answer character '1' becomes index 1.
  EXPECT_EQ(q0.rightAnswerIndex, 1);
  EXPECT_EQ(q0.comment, "Заметка");

  const BaseQuestion& q1 = base_->questions[1];
  EXPECT_EQ(q1.round, 4);
  EXPECT_EQ(q1.stage, 3);  // a round question keeps whatever its stage field says
  EXPECT_EQ(q1.text, longText);  // a full field has no bar and is kept whole
  EXPECT_EQ(q1.answers.size(), 5);
  EXPECT_EQ(q1.rightAnswerIndex, 4);
  // A comment of 300 characters comes back as 255, the length of the field.
  EXPECT_EQ(q1.comment, QString(255, 'c'));

  const BaseQuestion& q2 = base_->questions[2];
  EXPECT_EQ(q2.round, 5);
  EXPECT_EQ(q2.stage, 0);
  EXPECT_EQ(q2.answers, QStringList({"Москва", "москва", "  столица  "}));  // blanks kept

  const BaseQuestion& q3 = base_->questions[3];
  EXPECT_EQ(q3.stage, 2);
  // Text and comment are cut at their first bar, because the writer pads each field with bars.
  EXPECT_EQ(q3.text, "Текст");
  EXPECT_EQ(q3.comment, "до");
  EXPECT_EQ(q3.answers, QStringList({"первый", "последний"}));  // the next kept slot moves up
}

TEST_F(BaseReader, ReadsTheDefaultBase) {
  // The base the build puts into the game folder must load, and every question must have a round
  // from 1 to 5, some text, and a right-answer index among its answers.
  const QByteArray bytes = testfiles::Slurp(VQ_GAME_DIR "/base/main.dat");
  ASSERT_FALSE(bytes.isEmpty()) << "the build writes " VQ_GAME_DIR "/base/main.dat";
  ASSERT_TRUE(Load(bytes, "main.dat"));
  ExpectSuccess();
  EXPECT_GT(base_->count, 0);
  for (const BaseQuestion& q : base_->questions) {
    EXPECT_GE(q.round, 1);
    EXPECT_LE(q.round, 5);
    EXPECT_FALSE(q.text.isEmpty());
    EXPECT_GE(q.rightAnswerIndex, 0);
    EXPECT_LT(q.rightAnswerIndex, q.answers.size());
  }
}

TEST_F(BaseReader, HeaderFailures) {
  QByteArray bom = EncodeBase({Round('1', "q")});
  // The byte-order mark shifts the marker two bytes along, so the marker check fails.
  bom.prepend("\xFF\xFE");
  const QByteArray whole = EncodeBase({Round('1', "q")});
  struct Case { const char* what; QByteArray bytes; QString message; };
  std::vector<Case> cases = {
      {"byte-order mark", bom, kWrongMagic},
      {"shorter than the magic", QByteArray("V\0Q\0Q", 5), kWrongMagic},
      {"empty file", QByteArray(), kWrongMagic},
      {"lower-case magic", QByteArray("v\0q\0q\0b\0", 8) + whole.mid(8), kWrongMagic},
      {"ends before the count", whole.left(264), kBadCount},
  };
  // The count takes decimal digits after blanks and a sign only: no hexadecimal form.
  for (const char* count : {"||||", "    ", "1a||", "$1||", "x1||", "X1||", "0x1|", "-0x1", "1 ||", "+|||"}) {
    QByteArray bytes = whole;
    PutCount(bytes, count);
    cases.push_back({count, bytes, kBadCount});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialogs().ClearRecords();
    base_->questions.clear();
    // This question is still in place after each header failure, so a failed header leaves the
    // earlier contents.
    base_->AddQuestion(BaseQuestion{});  // kept after a header failure
    EXPECT_FALSE(Load(c.bytes));
    ExpectFailure(c.message);
    EXPECT_EQ(base_->count, 1);
  }
}

TEST_F(BaseReader, CountWithBlanksSignOrZeros) {
  // Leading blanks, a plus sign, leading zeros and trailing bars all still read as 1.
  for (const char* count : {" 1||", "  +1", "+1||", "0001", "01||"}) {
    SCOPED_TRACE(count);
    QByteArray bytes = EncodeBase({Round('1', "q")});
    PutCount(bytes, count);
    ASSERT_TRUE(Load(bytes));
    ExpectSuccess();
    EXPECT_EQ(base_->count, 1);
  }
}

TEST_F(BaseReader, CountFieldFilledWithBars) {
  QVector<Record> twelve;
  for (int i = 0; i < 12; ++i) twelve.append(Round('2', QString("Вопрос %1").arg(i), {"a", "b", "c"}));
  const QByteArray bytes = EncodeBase(twelve);
  // The writer puts the digits of 12 first and fills the rest of the field with bars.
  EXPECT_EQ(bytes.mid(264, 8), QByteArray("1\0" "2\0" "|\0" "|\0", 8));
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(base_->count, 12);
  EXPECT_EQ(base_->questions[11].text, "Вопрос 11");
}

TEST_F(BaseReader, CountZeroEmptiesTheBase) {
  base_->AddQuestion(BaseQuestion{});
  // A count of 0 loads successfully and drops the question added just before.
  ASSERT_TRUE(Load(EncodeBase({})));
  ExpectSuccess();
  EXPECT_EQ(base_->count, 0);
  EXPECT_TRUE(base_->questions.isEmpty());
  QByteArray negative = EncodeBase({Round('1', "q")});
  // A negative count loads with no error and gives an empty base.
  PutCount(negative, "-1||");
  ASSERT_TRUE(Load(negative));
  EXPECT_EQ(base_->count, 0);
}

TEST_F(BaseReader, RecordCutShortKeepsTheRecordsBefore) {
  QByteArray bytes = EncodeBase({Round('1', "один"), Round('1', "два"), Round('1', "три")});
  // Removing the last two bytes cuts off one character.
  bytes.chop(2);  // the third record lacks its last character
  base_->AddQuestion(BaseQuestion{});
  EXPECT_FALSE(Load(bytes, "short.dat"));
  ExpectFailure(General("short.dat"));
  // The first two records are kept, and the question added before the load is gone, so count is 2.
  ASSERT_EQ(base_->count, 2);
  EXPECT_EQ(base_->questions[1].text, "два");
}

TEST_F(BaseReader, MissingFileNamesTheFileWithoutFolder) {
  EXPECT_FALSE(base_->LoadFromFile("нет такой.dat"));
  ExpectFailure(General("нет такой.dat"));
}

// The folder and the file name are both matched without regard to case.
TEST_F(BaseReader, FileNameMatchesWithoutRegardToCase) {
  ASSERT_TRUE(Put("Base/Main.DAT", EncodeBase({Round('3', "q", {"a", "b", "c", "d"}, '2')})));
  EXPECT_TRUE(base_->LoadFromFile("main.dat"));
  EXPECT_EQ(base_->count, 1);
}

TEST_F(BaseReader, StageAndNumberFields) {
  struct Case { const char* what; QChar round, stage, right; bool ok; int wantStage; };
  const Case cases[] = {
      {"blank stage", '5', ' ', '0', true, -1},
      {"stage 0", '5', '0', '0', true, 0},
      {"stage 2", '5', '2', '0', true, 2},
      {"stage bar", '5', '|', '0', false, 0},
      {"stage letter", '5', 'x', '0', false, 0},
      {"round blank", ' ', '1', '0', false, 0},
      {"round bar", '|', '1', '0', false, 0},
      {"right blank", '5', '1', ' ', false, 0},
      {"right bar", '5', '1', '|', false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialogs().ClearRecords();
    const bool ok = Load(EncodeBase({Record{c.round, c.stage, "Вопрос", {"ответ"}, c.right, "x"}}), "f.dat");
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      ExpectSuccess();
      EXPECT_EQ(base_->questions[0].stage, c.wantStage);
    } else {
      ExpectFailure(General("f.dat"));
      EXPECT_EQ(base_->count, 0);
    }
  }
}

TEST_F(BaseReader, HandBrokenRecordBytes) {
  QByteArray bytes = EncodeBase({Round('1', "Вопрос"), Round('2', "Другой", {"a", "b", "c"})});
  // The last character of a record is stored as it is; a digit there is simply not read.
  PutRecordChar(bytes, 0, vqqb::kRecordChars, u'7');
  // A right-answer digit changed in place.
  PutRecordChar(bytes, 1, vqqb::kRightAnswerPos, u'2');
  ASSERT_TRUE(Load(bytes));
  // The second record has three answers, so a right-answer digit of 2 is within range.
  EXPECT_EQ(base_->questions[1].rightAnswerIndex, 2);
  // A round written as a multi-digit text cannot happen in one character, but a sign can.
  PutRecordChar(bytes, 1, vqqb::kRoundPos, u'-');
  // The first record still loads, so count stays 1 after the failure.
  EXPECT_FALSE(Load(bytes, "sign.dat"));
  ExpectFailure(General("sign.dat"));
  EXPECT_EQ(base_->count, 1);
}

TEST(BaseTextFields, PadCopyCut) {
  // PadWithBars pads with bars up to the given length but never shortens a longer text.
  EXPECT_EQ(PadWithBars("ab", 5), "ab|||");
  EXPECT_EQ(PadWithBars("abcde", 5), "abcde");
  EXPECT_EQ(PadWithBars("abcdef", 5), "abcdef");
  EXPECT_EQ(PadWithBars("", 1793).size(), 1793);
  // CopyChars counts from 1 and treats position 0 like 1. A start past the end gives an empty
  // text, and a count past the end stops at the last character.
  EXPECT_EQ(CopyChars("abcdef", 2, 3), "bcd");
  EXPECT_EQ(CopyChars("abcdef", 5, 10), "ef");
  EXPECT_EQ(CopyChars("abcdef", 7, 1), "");
  EXPECT_EQ(CopyChars("abcdef", 0, 2), "ab");
  EXPECT_EQ(CutAtBar("ab|cd|"), "ab");
  EXPECT_EQ(CutAtBar("|x"), "");
  EXPECT_EQ(CutAtBar("no bar"), "no bar");
  BaseQuestion q;
  // AddAnswer drops answers made only of whitespace or control characters, or that are empty. It
  // keeps other answers without trimming them.
  q.AddAnswer(" \t\x01 ");
  q.AddAnswer("");
  q.AddAnswer(" кот ");
  EXPECT_EQ(q.answers, QStringList({" кот "}));
}

TEST(BaseInstance, OneSharedBaseUntilReleased) {
  const boost::shared_ptr<TarvexBase> a = TarvexBase::Instance();
  EXPECT_EQ(TarvexBase::Instance(), a);
  EXPECT_EQ(a->count, 0);
  // The second reference is the one kept by the holder; ReleaseInstance drops it, and the next
  // Instance builds a new base.
  EXPECT_EQ(a.use_count(), 2);  // this copy and the holder
  TarvexBase::ReleaseInstance();
  EXPECT_EQ(a.use_count(), 1);
  EXPECT_NE(TarvexBase::Instance(), a);
}

}  // namespace
