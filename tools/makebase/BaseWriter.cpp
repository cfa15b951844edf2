#include "BaseWriter.h"

#include "core/BaseFormat.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

// The text source, UTF-8, one question per block, blocks separated by blank lines:
//
//   # a comment: any line whose first non-blank character is '#'
//   round: 3                      the round 1..4 (round r has r + 1 answers); starts the block
//   Q: the question               up to 255 characters
//   + the right answer            exactly one, up to 40 characters
//   - a wrong answer              r of them, up to 40 characters each
//   note: a fact for the host     up to 255 characters
//
//   final: 2                      a final question for stage 1..3, or 0 for any stage
//   Q: the question
//   = accepted spelling           1..32 of them; the first is the one shown as right
//   = another accepted spelling
//   note: a fact for the host
//
// Keys are case-insensitive and the blanks around every value are dropped. A question text may
// stand only once in a source. The answers are stored
// in the order written and the right one's position is kept, so "+" may stand anywhere among "-".
// The game compares a typed final answer after lower-casing the Russian letters only, letter by
// letter, so every spelling a player may type must be listed: a spelling with "ё" needs its twin
// with "е" too, and Latin capitals are refused (they would only match when typed in capitals).

namespace makebase {

namespace {

constexpr int kFinalRound = 5;

int MaxRecords()
{
    int limit = 1;
    for (int i = 0; i < vqqb::kCountChars; ++i) {
        limit *= 10;
    }
    return limit - 1;
}

// Writes text into a field of the record, cut to the field's width; the rest stays filled.
void PutField(QString& record, int pos, int width, const QString& text)
{
    const int n = std::min<int>(width, text.size());
    for (int i = 0; i < n; ++i) {
        record[pos - 1 + i] = text[i];
    }
}

QString Padded(const QString& text, int width)
{
    QString field = text.left(width);
    while (field.size() < width) {
        field.append(QChar(vqqb::kFill));
    }
    return field;
}

void AppendUtf16Le(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
}

// Lower-cases the Russian letters only, as the game does when it compares a typed final answer.
QString LowerRussian(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= u'А' && u <= u'Я') {
            c = QChar(char16_t(u + (u'а' - u'А')));
        } else if (u == u'Ё') {
            c = QChar(u'ё');
        }
    }
    return result;
}

QString WithoutYo(const QString& text)
{
    QString result = text;
    result.replace(u'ё', u'е');
    result.replace(u'Ё', u'Е');
    return result;
}

[[noreturn]] void Fail(int line, const QString& message)
{
    throw ParseError{line, message};
}

struct Line {
    int number;
    QString text;
};

struct Block {
    int firstLine = 0;
    int round = 0;  // 1..4, or kFinalRound
    int stage = -1;
    Line question{0, {}};
    Line note{0, {}};
    QVector<Line> answers;  // in source order
    int rightIndex = -1;
    int rightLine = 0;
};

// A field's text: not empty, no '|' (the reader would cut the field there), no control
// characters, and not longer than the field.
QString CheckedText(const Line& line, const QString& what, int width)
{
    const QString& text = line.text;
    if (text.isEmpty()) {
        Fail(line.number, QStringLiteral("%1 is empty").arg(what));
    }
    if (text.contains(QChar(vqqb::kFill))) {
        Fail(line.number, QStringLiteral("%1 contains '|', which the file uses as filler").arg(what));
    }
    for (const QChar c : text) {
        if (c.unicode() < 32) {
            Fail(line.number, QStringLiteral("%1 contains a control character").arg(what));
        }
    }
    if (text.size() > width) {
        Fail(line.number, QStringLiteral("%1 is %2 characters long; the field holds %3")
                              .arg(what).arg(text.size()).arg(width));
    }
    return text;
}

// The value after "key:" when the line starts with that key (case-insensitive), else null.
std::optional<QString> KeyValue(const QString& line, const QString& key)
{
    if (line.size() <= key.size() || !line.startsWith(key, Qt::CaseInsensitive) ||
        line[key.size()] != u':') {
        return std::nullopt;
    }
    return line.mid(key.size() + 1).trimmed();
}

int SingleDigit(const QString& value, int low, int high)
{
    if (value.size() != 1 || !value[0].isDigit()) {
        return -1;
    }
    const int n = value[0].unicode() - u'0';
    return (n >= low && n <= high) ? n : -1;
}

void CheckFinalSpellings(const Block& block)
{
    QSet<QString> seen;
    for (const Line& answer : block.answers) {
        for (const QChar c : answer.text) {
            if (c.unicode() >= u'A' && c.unicode() <= u'Z') {
                Fail(answer.number, QStringLiteral("accepted spelling \"%1\" has Latin capitals, which "
                                                   "match only when typed in capitals")
                                        .arg(answer.text));
            }
        }
        seen.insert(LowerRussian(answer.text));
    }
    QSet<QString> repeated;
    for (const Line& answer : block.answers) {
        const QString lower = LowerRussian(answer.text);
        if (repeated.contains(lower)) {
            Fail(answer.number, QStringLiteral("accepted spelling \"%1\" is listed twice").arg(answer.text));
        }
        repeated.insert(lower);
        const QString plain = LowerRussian(WithoutYo(answer.text));
        if (plain != lower && !seen.contains(plain)) {
            Fail(answer.number, QStringLiteral("accepted spelling \"%1\" needs its twin with 'е': \"%2\"")
                                    .arg(answer.text, WithoutYo(answer.text)));
        }
    }
}

void CheckRoundAnswers(const Block& block)
{
    const int wanted = block.round + 1;
    if (block.answers.size() != wanted) {
        Fail(block.firstLine, QStringLiteral("a round-%1 question needs %2 answers, this one has %3")
                                  .arg(block.round).arg(wanted).arg(block.answers.size()));
    }
    if (block.rightIndex < 0) {
        Fail(block.firstLine, QStringLiteral("no right answer: mark one answer with '+'"));
    }
    QSet<QString> seen;
    for (const Line& answer : block.answers) {
        if (seen.contains(answer.text)) {
            Fail(answer.number, QStringLiteral("answer \"%1\" is listed twice").arg(answer.text));
        }
        seen.insert(answer.text);
    }
}

Record Finish(const Block& block)
{
    if (block.question.number == 0) {
        Fail(block.firstLine, QStringLiteral("the question has no text (a line 'Q: ...')"));
    }
    if (block.note.number == 0) {
        Fail(block.firstLine, QStringLiteral("the question has no note for the host (a line 'note: ...')"));
    }
    const bool final = block.round == kFinalRound;
    if (final) {
        if (block.answers.isEmpty()) {
            Fail(block.firstLine, QStringLiteral("a final question needs at least one accepted "
                                                 "spelling ('= ...')"));
        }
        CheckFinalSpellings(block);
    } else {
        CheckRoundAnswers(block);
    }

    Record record;
    record.round = QChar(char16_t(u'0' + block.round));
    record.stage = final ? QChar(char16_t(u'0' + block.stage)) : QChar(u' ');
    record.text = block.question.text;
    for (const Line& answer : block.answers) {
        record.answers.append(answer.text);
    }
    record.right = QChar(char16_t(u'0' + (final ? 0 : block.rightIndex)));
    record.comment = block.note.text;
    return record;
}

void AddAnswer(Block& block, const Line& line, QChar mark)
{
    const bool final = block.round == kFinalRound;
    if (final && mark != u'=') {
        Fail(line.number, QStringLiteral("a final question lists accepted spellings with '=', "
                                         "not '+' or '-'"));
    }
    if (!final && mark == u'=') {
        Fail(line.number, QStringLiteral("'=' is for final questions; mark round answers with '+' "
                                         "(right) or '-' (wrong)"));
    }
    const int limit = final ? vqqb::kAnswerSlots : block.round + 1;
    if (block.answers.size() >= limit) {
        Fail(line.number, final ? QStringLiteral("a final question holds at most %1 accepted spellings")
                                      .arg(limit)
                                : QStringLiteral("too many answers: a round-%1 question has %2")
                                      .arg(block.round).arg(limit));
    }
    if (mark == u'+') {
        if (block.rightIndex >= 0) {
            Fail(line.number, QStringLiteral("a second right answer: line %1 is already marked '+'")
                                  .arg(block.rightLine));
        }
        block.rightIndex = block.answers.size();
        block.rightLine = line.number;
    }
    const QString what = final ? QStringLiteral("the accepted spelling") : QStringLiteral("the answer");
    block.answers.append(Line{line.number, CheckedText(line, what, vqqb::kAnswerChars)});
}

}  // namespace

QByteArray EncodeBase(const QVector<Record>& records, const QString& title)
{
    const int count = std::min<int>(records.size(), MaxRecords());
    QByteArray out;
    out.reserve(vqqb::kHeaderBytes + count * vqqb::kRecordChars * 2);
    AppendUtf16Le(out, QStringLiteral("VQQB"));
    AppendUtf16Le(out, Padded(title, vqqb::kTitleChars));
    AppendUtf16Le(out, Padded(QString::number(count), vqqb::kCountChars));
    Q_ASSERT(out.size() == vqqb::kHeaderBytes);

    for (int i = 0; i < count; ++i) {
        const Record& r = records[i];
        QString record(vqqb::kRecordChars, QChar(vqqb::kFill));
        record[vqqb::kRoundPos - 1] = r.round;
        record[vqqb::kStagePos - 1] = r.stage;
        PutField(record, vqqb::kTextPos, vqqb::kTextChars, r.text);
        const int used = std::min<int>(r.answers.size(), vqqb::kAnswerSlots);
        for (int k = 0; k < used; ++k) {
            PutField(record, vqqb::kAnswerPos + k * vqqb::kAnswerChars, vqqb::kAnswerChars, r.answers[k]);
        }
        record[vqqb::kRightAnswerPos - 1] = r.right;
        PutField(record, vqqb::kCommentPos, vqqb::kCommentChars, r.comment);
        // The last character stays as it is; the others are XORed with their position's key.
        for (int p = 1; p <= vqqb::kScrambledChars; ++p) {
            record[p - 1] = QChar(char16_t(record[p - 1].unicode() ^ (p % vqqb::kScrambleModulus)));
        }
        AppendUtf16Le(out, record);
    }
    return out;
}

QVector<Record> ParseSource(const QString& sourceText)
{
    QString source = sourceText;
    if (source.startsWith(QChar(0xFEFF))) {
        source.remove(0, 1);
    }
    const QStringList lines = source.split(u'\n');

    QVector<Record> records;
    QHash<QString, int> textLines;  // question text -> its line, to catch a question written twice
    std::optional<Block> block;
    auto close = [&](int line) {
        if (block) {
            if (records.size() >= MaxRecords()) {
                Fail(line, QStringLiteral("more than %1 questions do not fit the file's count field")
                               .arg(MaxRecords()));
            }
            records.append(Finish(*block));
            const Line& question = block->question;
            if (textLines.contains(question.text)) {
                Fail(question.number, QStringLiteral("the same question as on line %1")
                                          .arg(textLines.value(question.text)));
            }
            textLines.insert(question.text, question.number);
            block.reset();
        }
    };

    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        const QString text = lines[i].trimmed();
        if (text.isEmpty()) {
            close(number);
            continue;
        }
        if (text.startsWith(u'#')) {
            continue;
        }

        const auto round = KeyValue(text, QStringLiteral("round"));
        const auto final = KeyValue(text, QStringLiteral("final"));
        if (round || final) {
            if (block) {
                Fail(number, QStringLiteral("a new question starts inside the question of line %1; "
                                            "separate questions with a blank line")
                                 .arg(block->firstLine));
            }
            Block fresh;
            fresh.firstLine = number;
            if (round) {
                fresh.round = SingleDigit(*round, 1, 4);
                if (fresh.round < 0) {
                    Fail(number, QStringLiteral("unknown round \"%1\": rounds are 1 to 4 (the final "
                                                "is 'final: <stage>')")
                                     .arg(*round));
                }
            } else {
                fresh.round = kFinalRound;
                fresh.stage = SingleDigit(*final, 0, 3);
                if (fresh.stage < 0) {
                    Fail(number, QStringLiteral("unknown final stage \"%1\": stages are 1 to 3, or 0 "
                                                "for any stage")
                                     .arg(*final));
                }
            }
            block = fresh;
            continue;
        }

        if (!block) {
            Fail(number, QStringLiteral("a question must start with 'round: <1-4>' or "
                                        "'final: <0-3>'"));
        }
        const auto question = KeyValue(text, QStringLiteral("Q"));
        const auto note = KeyValue(text, QStringLiteral("note"));
        if (question) {
            if (block->question.number != 0) {
                Fail(number, QStringLiteral("a second question text (the first is on line %1)")
                                 .arg(block->question.number));
            }
            block->question = Line{number, *question};
            CheckedText(block->question, QStringLiteral("the question text"), vqqb::kTextChars);
        } else if (note) {
            if (block->note.number != 0) {
                Fail(number, QStringLiteral("a second note (the first is on line %1)")
                                 .arg(block->note.number));
            }
            block->note = Line{number, *note};
            CheckedText(block->note, QStringLiteral("the note"), vqqb::kCommentChars);
        } else if (text[0] == u'+' || text[0] == u'-' || text[0] == u'=') {
            AddAnswer(*block, Line{number, text.mid(1).trimmed()}, text[0]);
        } else {
            Fail(number, QStringLiteral("unknown line \"%1\": expected 'Q:', 'note:', '+', '-' or '='")
                             .arg(text.left(40)));
        }
    }
    close(lines.size());

    if (records.isEmpty()) {
        Fail(lines.size(), QStringLiteral("the source holds no questions"));
    }
    return records;
}

}  // namespace makebase
