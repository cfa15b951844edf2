// The base writer against the file's byte layout, and the default base the build compiles.

#include "BaseWriter.h"
#include "core/Base.h"
#include "core/BaseFormat.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using makebase::EncodeBase;
using makebase::Record;

// The offsets are written out on purpose: files already made keep this layout, so a change
// to the shared constants must show up here.
constexpr int kHeader = 272;
// 3586 bytes is 1793 UTF-16 characters, addressed as positions 1 to 1793 below; 272 is 8 magic
// bytes, 128 title characters (256 bytes) and 4 count characters (8 bytes).
constexpr int kRecordBytes = 3586;

// Reads one UTF-16 code unit low byte first; the bytes 'V', 0 give u'V'.
char16_t CharAt(const QByteArray& bytes, int byteOffset)
{
    return char16_t(uchar(bytes[byteOffset]) | (uchar(bytes[byteOffset + 1]) << 8));
}

// The stored (still scrambled) character at 1-based position p of record i.
char16_t Stored(const QByteArray& bytes, int i, int p)
{
    // Record i starts at byte 272 + i * 3586, and position p = 1 is its first byte; for example i
    // = 1, p = 2 is byte 3860.
    return CharAt(bytes, kHeader + i * kRecordBytes + (p - 1) * 2);
}

// A character at position p is stored XORed with this key. Positions that are multiples of
// kScrambleModulus get key 0 and keep the character unchanged.
char16_t Key(int p)
{
    return char16_t(p % vqqb::kScrambleModulus);
}

// Reads the header's plain characters one after another; nothing here is unscrambled.
QString HeaderText(const QByteArray& bytes, int byteOffset, int chars)
{
    QString s;
    for (int i = 0; i < chars; ++i) {
        s.append(QChar(CharAt(bytes, byteOffset + 2 * i)));
    }
    return s;
}

TEST(MakebaseLayout, HeaderAndRecordsFollowTheByteLayout)
{
    // 255 characters fill the comment field exactly, so its last letter lands on position 1793,
    // the record's final character.
    const QString longComment(255, QChar(u'ж'));
    const QVector<Record> records = {
        {u'1', u' ', QStringLiteral("Вопрос?"), {QStringLiteral("Да"), QStringLiteral("Нет")}, u'1',
         QStringLiteral("Справка")},
        {u'5', u'2', QStringLiteral("Финал?"), {QStringLiteral("ёж")}, u'0', longComment},
    };
    const QByteArray bytes = EncodeBase(records, QStringLiteral("Тест"));

    ASSERT_EQ(bytes.size(), kHeader + 2 * kRecordBytes);
    EXPECT_EQ(bytes.left(8), QByteArray("V\0Q\0Q\0B\0", 8));
    // The 4-letter title is padded with 124 bars to its 128 characters.
    EXPECT_EQ(HeaderText(bytes, 8, 128), QStringLiteral("Тест") + QString(124, u'|'));
    // The record count is decimal text padded with bars, so 2 becomes "2|||".
    EXPECT_EQ(HeaderText(bytes, 264, 4), QStringLiteral("2|||"));

    // Record 0: round, stage, the first letter of the text, then the bar that follows it.
    EXPECT_EQ(Stored(bytes, 0, 1), char16_t(u'1' ^ Key(1)));
    // A non-final record stores a space as its stage.
    EXPECT_EQ(Stored(bytes, 0, 2), char16_t(u' ' ^ Key(2)));
    EXPECT_EQ(Stored(bytes, 0, 3), char16_t(u'В' ^ Key(3)));
    // The 7-character text takes positions 3 to 9, so position 10 is its first filler bar.
    EXPECT_EQ(Stored(bytes, 0, 10), char16_t(u'|' ^ Key(10)));
    // Answer slot 1 starts at 258 + 40; slot 2 is blank.
    EXPECT_EQ(Stored(bytes, 0, 298), char16_t(u'Н' ^ Key(298)));
    // "Нет" takes 298 to 300 and the bar at 301 ends it.
    EXPECT_EQ(Stored(bytes, 0, 300), char16_t(u'т' ^ Key(300)));
    EXPECT_EQ(Stored(bytes, 0, 301), char16_t(u'|' ^ Key(301)));
    // Slot 2 starts 40 characters later at 338; it is blank, so its first character is filler.
    EXPECT_EQ(Stored(bytes, 0, 338), char16_t(u'|' ^ Key(338)));
    // The right-answer digit sits at 1538, right after the 32 answer slots (258 + 32 * 40) end at
    // 1537.
    EXPECT_EQ(Stored(bytes, 0, 1538), char16_t(u'1' ^ Key(1538)));
    // The comment field runs from 1539 to 1793, which is 255 characters.
    EXPECT_EQ(Stored(bytes, 0, 1539), char16_t(u'С' ^ Key(1539)));
    // The last character is stored plain: the comment's filler here, its last letter in record 1.
    EXPECT_EQ(Stored(bytes, 0, 1793), u'|');
    EXPECT_EQ(Stored(bytes, 1, 1793), u'ж');
    // Position 1792 is still scrambled, so only the last position is stored plain.
    EXPECT_EQ(Stored(bytes, 1, 1792), char16_t(u'ж' ^ Key(1792)));

    EXPECT_EQ(Stored(bytes, 1, 1), char16_t(u'5' ^ Key(1)));
    EXPECT_EQ(Stored(bytes, 1, 2), char16_t(u'2' ^ Key(2)));
    // The final's first spelling starts the answer area at 258, just as a round answer does.
    EXPECT_EQ(Stored(bytes, 1, 258), char16_t(u'ё' ^ Key(258)));
}

TEST(MakebaseLayout, EveryKeyOfTheCycleIsUsedAndZeroLeavesTheCharacter)
{
    // A record with empty text, answers and comment leaves every field at filler.
    const QByteArray bytes = EncodeBase({Record{u'1', u' ', {}, {}, u'0', {}}});
    // An all-filler text field shows the key cycle itself.
    for (int p = 3; p <= 257; ++p) {
        // Because the stored value is '|' XOR key, XORing it with '|' again gives back the key;
        // positions 3 to 257 cover the whole text field.
        ASSERT_EQ(Stored(bytes, 0, p) ^ u'|', Key(p)) << "position " << p;
    }
    EXPECT_EQ(Stored(bytes, 0, vqqb::kScrambleModulus * 10), u'|');
}

TEST(MakebaseLayout, OverlongFieldsAreCutAndTheCountIsPadded)
{
    // The 300-character text and comment and the 40 answers of 50 characters each overflow their
    // fields.
    Record r{u'4', u' ', QString(300, u'а'), {}, u'0', QString(300, u'б')};
    for (int k = 0; k < 40; ++k) {
        // k % 32 gives the letters 'А' + 0 to 31, so answer 31 starts with 'А' + 31 and answer 32
        // repeats 'А'.
        r.answers.append(QString(50, QChar(char16_t(u'А' + k % 32))));
    }
    // Twelve records give a two-digit count, and the 200-character title is over its 128.
    const QByteArray bytes = EncodeBase(QVector<Record>(12, r), QString(200, u'т'));

    ASSERT_EQ(bytes.size(), kHeader + 12 * kRecordBytes);
    EXPECT_EQ(HeaderText(bytes, 8, 128), QString(128, u'т'));
    // The two-digit count leaves room for only two bars.
    EXPECT_EQ(HeaderText(bytes, 264, 4), QStringLiteral("12||"));
    // The text is cut at 255, so its last kept letter is at 3 + 254 = 257.
    EXPECT_EQ(Stored(bytes, 11, 257), char16_t(u'а' ^ Key(257)));
    // The first answer still starts at 258, so the cut text did not spill into it.
    EXPECT_EQ(Stored(bytes, 11, 258), char16_t(u'А' ^ Key(258)));
    // Slot 31 ends at 1537 and the right-answer digit is untouched by the 33rd answer.
    EXPECT_EQ(Stored(bytes, 11, 1537), char16_t((u'А' + 31) ^ Key(1537)));
    // The 33rd answer is dropped rather than written over the digit at 1538.
    EXPECT_EQ(Stored(bytes, 11, 1538), char16_t(u'0' ^ Key(1538)));
    // The comment is cut to 255 characters and its last one stays plain.
    EXPECT_EQ(Stored(bytes, 11, 1793), u'б');
}

TEST(MakebaseLayout, EmptyBaseIsAHeaderWithCountZero)
{
    // With no records and no title the header is all filler and the count is "0|||".
    const QByteArray bytes = EncodeBase({});
    ASSERT_EQ(bytes.size(), kHeader);
    EXPECT_EQ(HeaderText(bytes, 8, 128), QString(128, u'|'));
    EXPECT_EQ(HeaderText(bytes, 264, 4), QStringLiteral("0|||"));
}

// A plain decoder of the default base, independent of the game's reader.
struct Decoded {
    // A stage of -1 stands for a record without a final stage, matching the space decoded at 319.
    int round = 0;
    int stage = -1;
    QString text;
    QStringList answers;
    int right = -1;
    QString comment;
};

// Takes width characters from 1-based pos and cuts at the first bar; for example "Да|||…" gives
// "Да". The parser rejects bars in fields, so a bar only appears as filler.
QString Field(const QString& record, int pos, int width)
{
    const QString raw = record.mid(pos - 1, width);
    const int bar = raw.indexOf(u'|');
    return bar < 0 ? raw : raw.left(bar);
}

QVector<Decoded> DecodeFile(const QByteArray& bytes)
{
    QVector<Decoded> out;
    // The count field follows the magic and the title; its bars are stripped before toInt, which
    // gives 0 on malformed text and so yields no records.
    const int count = Field(HeaderText(bytes, vqqb::kMagicBytes + 2 * vqqb::kTitleChars,
                                       vqqb::kCountChars), 1, vqqb::kCountChars).toInt();
    for (int i = 0; i < count; ++i) {
        QString rec;
        for (int p = 1; p <= vqqb::kRecordChars; ++p) {
            const char16_t c = Stored(bytes, i, p);
            // Positions up to kScrambledChars are XORed back; the ones after them are read as
            // stored.
            rec.append(QChar(p <= vqqb::kScrambledChars ? char16_t(c ^ Key(p)) : c));
        }
        Decoded d;
        d.round = Field(rec, vqqb::kRoundPos, 1).toInt();
        const QString stage = Field(rec, vqqb::kStagePos, 1);
        d.stage = stage == QStringLiteral(" ") ? -1 : stage.toInt();
        d.text = Field(rec, vqqb::kTextPos, vqqb::kTextChars);
        for (int k = 0; k < vqqb::kAnswerSlots; ++k) {
            const QString a = Field(rec, vqqb::kAnswerPos + k * vqqb::kAnswerChars, vqqb::kAnswerChars);
            // Blank slots are skipped, including slots that hold only spaces, because the text is
            // trimmed before the check.
            if (!a.trimmed().isEmpty()) {
                d.answers.append(a);
            }
        }
        d.right = Field(rec, vqqb::kRightAnswerPos, 1).toInt();
        d.comment = Field(rec, vqqb::kCommentPos, vqqb::kCommentChars);
        out.append(d);
    }
    return out;
}

TEST(MakebaseDefaultBase, HoldsEnoughWellFormedQuestionsForSeveralGames)
{
    QFile file(QStringLiteral(VQ_GAME_DIR "/base/main.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the build writes base/main.dat";
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.left(8), QByteArray("V\0Q\0Q\0B\0", 8));
    const QVector<Decoded> questions = DecodeFile(bytes);
    // Ties the decoded count to the file length: each record takes 2 * kRecordChars bytes after
    // the header.
    ASSERT_EQ(bytes.size(), vqqb::kHeaderBytes + questions.size() * 2 * vqqb::kRecordChars);

    QMap<int, int> perRound;
    QMap<int, int> perStage;
    QSet<QString> texts;
    for (const Decoded& q : questions) {
        SCOPED_TRACE(q.text.toStdString());
        EXPECT_FALSE(q.text.isEmpty());
        EXPECT_FALSE(q.comment.isEmpty());
        EXPECT_FALSE(texts.contains(q.text)) << "asked twice";
        texts.insert(q.text);
        ++perRound[q.round];
        // Round 5 is the final: stage 0 to 3, at least one spelling, and right answer 0.
        if (q.round == 5) {
            ++perStage[q.stage];
            EXPECT_GE(q.stage, 0);
            EXPECT_LE(q.stage, 3);
            EXPECT_GE(q.answers.size(), 1);
            EXPECT_EQ(q.right, 0);
        } else {
            EXPECT_GE(q.round, 1);
            EXPECT_LE(q.round, 4);
            EXPECT_EQ(q.stage, -1);
            // Round r has r + 1 answers with a right index from 0 to r; for example round 3 has 4
            // answers and an index of 0 to 3.
            EXPECT_EQ(q.answers.size(), q.round + 1);
            EXPECT_GE(q.right, 0);
            EXPECT_LE(q.right, q.round);
        }
    }
    // The per-round minimums 40 + 35 + 35 + 25 + 36 add up to the 171 required at the end.
    EXPECT_GE(perRound[1], 40);
    EXPECT_GE(perRound[2], 35);
    EXPECT_GE(perRound[3], 35);
    EXPECT_GE(perRound[4], 25);
    EXPECT_GE(perRound[5], 36);
    EXPECT_GE(perStage[1], 10);
    EXPECT_GE(perStage[2], 10);
    EXPECT_GE(perStage[3], 10);
    EXPECT_GE(perStage[0], 3);
    EXPECT_GE(questions.size(), 171);
}

// Loads base/<fileName> below folder with the game's own reader.
bool LoadWithGameReader(TarvexBase& base, const QString& folder, const QString& fileName)
{
    // The game reader is given only a file name, so the current directory is switched to folder
    // and put back afterwards so later tests keep theirs.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder);
    const bool loaded = base.LoadFromFile(fileName);
    QDir::setCurrent(before);
    return loaded;
}

TEST(MakebaseRoundTrip, TheGameReadsWhatTheSourceSays)
{
    const QString note(255, u'я');
    // The source covers a round-2 block with a 255-character note, a stage-3 final with four
    // spellings, and a stage-0 final.
    const QVector<Record> records = makebase::ParseSource(QStringLiteral(
        "round: 2\nQ: Что выше?\n- Дом\n+ Башня\n- Забор\nnote: %1\n\n"
        "final: 3\nQ: Кто колючий?\n= Ёж\n= еж\n= ёжик\n= ежик\nnote: Справка.\n\n"
        "final: 0\nQ: Любой этап?\n= Да\nnote: Н.\n").arg(note));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The reader looks under base/ of the current directory, so the file must go into that
    // subfolder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("base")));
    QFile out(dir.filePath(QStringLiteral("base/fixture.dat")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(EncodeBase(records, QStringLiteral("Проба")));
    // Closing flushes the bytes before the game reader opens the file.
    out.close();

    TarvexBase base;
    ASSERT_TRUE(LoadWithGameReader(base, dir.path(), QStringLiteral("fixture.dat")));
    ASSERT_EQ(base.count, 3);
    const BaseQuestion& r = base.questions[0];
    EXPECT_EQ(r.round, 2);
    EXPECT_EQ(r.stage, -1);
    EXPECT_EQ(r.text, QStringLiteral("Что выше?"));
    EXPECT_EQ(r.answers, (QStringList{QStringLiteral("Дом"), QStringLiteral("Башня"), QStringLiteral("Забор")}));
    // The '+' marks the second answer, so the index is 1.
    EXPECT_EQ(r.rightAnswerIndex, 1);
    // The full-width note comes back whole, including its plain last character.
    EXPECT_EQ(r.comment, note);
    const BaseQuestion& f = base.questions[1];
    // The "final:" header becomes round 5, and its number becomes the stage.
    EXPECT_EQ(f.round, 5);
    EXPECT_EQ(f.stage, 3);
    EXPECT_EQ(f.answers, (QStringList{QStringLiteral("Ёж"), QStringLiteral("еж"), QStringLiteral("ёжик"),
                                      QStringLiteral("ежик")}));
    EXPECT_EQ(f.rightAnswerIndex, 0);
    EXPECT_EQ(f.comment, QStringLiteral("Справка."));
    EXPECT_EQ(base.questions[2].stage, 0);
}

TEST(MakebaseRoundTrip, TheGameReadsTheDefaultBaseAsTheFormatSays)
{
    QFile file(QStringLiteral(VQ_GAME_DIR "/base/main.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The independent decoder supplies the expected values, which are compared field by field for
    // each record.
    const QVector<Decoded> expected = DecodeFile(file.readAll());

    TarvexBase base;
    ASSERT_TRUE(LoadWithGameReader(base, QStringLiteral(VQ_GAME_DIR), QStringLiteral("main.dat")));
    ASSERT_EQ(base.count, expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const BaseQuestion& q = base.questions[i];
        SCOPED_TRACE(q.text.toStdString());
        EXPECT_EQ(q.round, expected[i].round);
        EXPECT_EQ(q.stage, expected[i].stage);
        EXPECT_EQ(q.text, expected[i].text);
        EXPECT_EQ(q.answers, expected[i].answers);
        EXPECT_EQ(q.rightAnswerIndex, expected[i].right);
        EXPECT_EQ(q.comment, expected[i].comment);
    }
}

}  // namespace
