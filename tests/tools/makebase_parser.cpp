// The text-source parser: what it makes of good blocks, and the line it names for bad ones.

#include "BaseWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using makebase::ParseError;
using makebase::ParseSource;
using makebase::Record;

TEST(MakebaseParser, ReadsRoundAndFinalBlocks)
{
    // The leading U+FEFF, CRLF line ends, comment lines and mixed-case keys must all be accepted.
    const QString source = QChar(0xFEFF) + QStringLiteral(
        "# комментарий\r\n"
        "\r\n"
        "round: 3\r\n"
        "Q:  Какой вопрос?  \r\n"
        "- один\r\n"
        "# комментарий внутри блока\r\n"
        "-два\r\n"
        "+ три\r\n"
        "- четыре\r\n"
        "note: справка\r\n"
        "\r\n\r\n"
        "FINAL: 0\n"
        "q: Финал?\n"
        "= Ёлка\n"
        "= елка\n"
        "NOTE: ещё справка\n");
    const QVector<Record> records = ParseSource(source);

    ASSERT_EQ(records.size(), 2);
    const Record& r = records[0];
    EXPECT_EQ(r.round, u'3');
    EXPECT_EQ(r.stage, u' ');
    // Spaces around the text after "Q:" are trimmed.
    EXPECT_EQ(r.text, QStringLiteral("Какой вопрос?"));
    // "-два" without a space is still read as an answer, and the comment line inside the block is
    // skipped.
    EXPECT_EQ(r.answers, (QVector<QString>{QStringLiteral("один"), QStringLiteral("два"),
                                            QStringLiteral("три"), QStringLiteral("четыре")}));
    // The third answer carries the '+', so the right answer is stored as the character '2'.
    EXPECT_EQ(r.right, u'2');
    EXPECT_EQ(r.comment, QStringLiteral("справка"));

    const Record& f = records[1];
    EXPECT_EQ(f.round, u'5');
    EXPECT_EQ(f.stage, u'0');
    EXPECT_EQ(f.answers, (QVector<QString>{QStringLiteral("Ёлка"), QStringLiteral("елка")}));
    // A final stores '0' as its right answer.
    EXPECT_EQ(f.right, u'0');
    EXPECT_EQ(f.comment, QStringLiteral("ещё справка"));
}

TEST(MakebaseParser, FieldsMayFillTheirWidthExactly)
{
    // 255 and 40 are the text and answer widths; an exact fit passes here, while one character
    // more fails in TextTooLong and AnswerTooLong.
    const QString text(255, u'в');
    const QString answer(40, u'о');
    const QVector<Record> records = ParseSource(
        QStringLiteral("round: 1\nQ: %1\n+ %2\n- нет\nnote: %1\n").arg(text, answer));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].text, text);
    EXPECT_EQ(records[0].answers[0], answer);
    EXPECT_EQ(records[0].right, u'0');
}

// name becomes the test's name, line is the 1-based line the error must report, and says is a
// substring its message must contain.
struct BadSource {
    const char* name;
    const char* source;
    int line;
    const char* says;
};

// Lets gtest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const BadSource& bad, std::ostream* os)
{
    *os << bad.name;
}

class MakebaseParserErrors : public testing::TestWithParam<BadSource> {};

TEST_P(MakebaseParserErrors, NamesTheLine)
{
    const BadSource& bad = GetParam();
    QString source = QString::fromUtf8(bad.source);
    // The placeholders expand to one character past the 255 and 40 field widths.
    source.replace(QStringLiteral("<256>"), QString(256, u'я'));
    source.replace(QStringLiteral("<41>"), QString(41, u'я'));
    try {
        ParseSource(source);
        // Reached only when nothing is thrown; an exception of another type escapes the catch and
        // gtest reports the test as failed.
        FAIL() << "accepted";
    } catch (const ParseError& error) {
        EXPECT_EQ(error.line, bad.line) << error.message.toStdString();
        EXPECT_TRUE(error.message.contains(QString::fromUtf8(bad.says)))
            << error.message.toStdString();
    }
}

// A block body without its header line, used with a good or a bad header in the program test.
constexpr const char* kGood = "Q: Вопрос?\n+ да\n- нет\nnote: справка\n";

INSTANTIATE_TEST_SUITE_P(
    Table, MakebaseParserErrors,
    testing::Values(
        BadSource{"UnknownRound", "# x\nround: 5\nQ: Вопрос?\n", 2, "unknown round"},
        BadSource{"RoundZero", "round: 0\n", 1, "unknown round"},
        BadSource{"RoundNotANumber", "round: два\n", 1, "unknown round"},
        BadSource{"UnknownStage", "final: 4\n", 1, "unknown final stage"},
        BadSource{"TextTooLong", "# x\n\nround: 1\nQ: <256>\n", 4, "the field holds 255"},
        BadSource{"AnswerTooLong", "round: 1\nQ: Вопрос?\n+ <41>\n", 3, "the field holds 40"},
        BadSource{"NoteTooLong", "round: 1\nQ: Вопрос?\nnote: <256>\n", 3, "the field holds 255"},
        BadSource{"TooFewAnswers", "\n\nround: 2\nQ: Вопрос?\n+ а\n- б\nnote: н\n", 3,
                  "needs 3 answers, this one has 2"},
        BadSource{"TooManyAnswers", "round: 1\nQ: Вопрос?\n+ а\n- б\n- в\nnote: н\n", 5,
                  "too many answers"},
        BadSource{"NoRightAnswer", "round: 1\nQ: Вопрос?\n- а\n- б\nnote: н\n", 1,
                  "no right answer"},
        BadSource{"TwoRightAnswers", "round: 2\nQ: Вопрос?\n+ а\n- б\n+ в\nnote: н\n", 5,
                  "already marked"},
        BadSource{"MissingNote", "round: 1\nQ: Вопрос?\n+ а\n- б\n\nround: 1\n", 1, "no note"},
        BadSource{"MissingNoteAtEnd", "round: 1\nQ: Вопрос?\n+ а\n- б", 1, "no note"},
        BadSource{"MissingText", "round: 1\n+ а\n- б\nnote: н\n", 1, "no text"},
        BadSource{"EmptyText", "round: 1\nQ:\n", 2, "empty"},
        BadSource{"EmptyAnswer", "round: 1\nQ: В?\n+\n", 3, "empty"},
        BadSource{"SecondText", "round: 1\nQ: В?\nQ: Ещё?\n", 3, "second question text"},
        BadSource{"BarInText", "round: 1\nQ: а|б?\n", 2, "'|'"},
        BadSource{"ControlCharacter", "round: 1\nQ: а\tб?\n", 2, "control character"},
        BadSource{"DuplicateAnswer", "round: 1\nQ: В?\n+ а\n- а\nnote: н\n", 4, "listed twice"},
        BadSource{"NoBlankLineBetween", "round: 1\nQ: В?\n+ а\n- б\nnote: н\nround: 1\n", 6,
                  "blank line"},
        BadSource{"NoHeader", "\nQ: Вопрос?\n", 2, "must start with"},
        BadSource{"UnknownLine", "round: 1\nответ: да\n", 2, "unknown line"},
        BadSource{"PlusInFinal", "final: 1\nQ: В?\n+ а\n", 3, "accepted spellings with '='"},
        BadSource{"EqualsInRound", "round: 1\nQ: В?\n= а\n", 3, "'=' is for final"},
        BadSource{"FinalWithoutSpelling", "final: 2\nQ: В?\nnote: н\n", 1, "at least one"},
        BadSource{"YoWithoutTwin", "final: 3\nQ: В?\n= ёж\n= ЕЖИК\nnote: н\n", 3, "\"еж\""},
        BadSource{"SpellingRepeatedInOtherCase", "final: 3\nQ: В?\n= Нил\n= нил\nnote: н\n", 4,
                  "listed twice"},
        BadSource{"LatinCapitals", "final: 3\nQ: В?\n= DNA\nnote: н\n", 3, "Latin capitals"},
        BadSource{"SameQuestionTwice",
                  "round: 1\nQ: В?\n+ а\n- б\nnote: н\n\nfinal: 1\nQ: В?\n= а\nnote: н\n", 8,
                  "same question as on line 2"},
        BadSource{"NoQuestions", "# only a comment\n\n", 3, "no questions"}),
    [](const testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

// Here the note comes before the spellings; 32 spellings are accepted.
TEST(MakebaseParser, FinalTakesUpToThirtyTwoSpellings)
{
    QString source = QStringLiteral("final: 1\nQ: В?\nnote: н\n");
    for (int i = 0; i < 32; ++i) {
        source += QStringLiteral("= вариант %1\n").arg(i);
    }
    EXPECT_EQ(ParseSource(source)[0].answers.size(), 32);
    source += QStringLiteral("= ещё один\n");
    try {
        ParseSource(source);
        FAIL() << "accepted a 33rd spelling";
    } catch (const ParseError& error) {
        EXPECT_EQ(error.line, 36);
    }
}

// The program: a good source makes a base, a bad one leaves no file and names file and line.
TEST(MakebaseProgram, WritesAGoodSourceAndRefusesABadOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = QStringLiteral(VQ_BUILD_DIR "/tools/makebase/makebase");
    // Writes the source, runs the program on it with an output path, waits up to 10 seconds, and
    // returns the exit code, or -1 when the process did not exit normally.
    auto run = [&](const QByteArray& source, QString* errors) {
        QFile file(dir.filePath(QStringLiteral("src.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(source);
        file.close();
        QProcess p;
        p.start(program, {file.fileName(), dir.filePath(QStringLiteral("out.dat"))});
        EXPECT_TRUE(p.waitForFinished(10000));
        *errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };

    QString errors;
    EXPECT_EQ(run(QByteArray("round: 1\n") + kGood, &errors), 0) << errors.toStdString();
    // One record gives the 272-byte header plus one 3586-byte record.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("out.dat"))).size(), 272 + 3586);
    // Removing the output lets the check at 633 see only what the failing run leaves.
    QFile::remove(dir.filePath(QStringLiteral("out.dat")));

    EXPECT_NE(run(QByteArray("\nround: 7\n") + kGood, &errors), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("src.txt:2: unknown round"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.dat"))));

    EXPECT_NE(run(QByteArray("round: 1\nQ: \xff\xfe?\n"), &errors), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("src.txt:2: the line is not valid UTF-8")))
        << errors.toStdString();
}

}  // namespace
