#pragma once
// Writing "VQQB" question bases: the binary encoder and the parser of the readable text source.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QVector>

namespace makebase {

// One question as it goes into the file: the raw contents of each field. round is '1'..'4' or '5'
// for the final; stage is ' ' (none), or '0'..'3' for a final question; right is the 0-based index
// of the right answer as one digit. answers fill the 32 slots in order (missing slots stay blank).
struct Record {
    QChar round;
    QChar stage;
    QString text;
    QVector<QString> answers;
    QChar right;
    QString comment;
};

// The whole file: magic, title, count and the scrambled records. It never refuses anything, so tests
// can write odd records on purpose: a text longer than its field is cut to the field, answers past
// the 32nd slot are dropped, a title past 128 characters is cut, and at most 9999 records (what the
// count field can say) are written. Checking belongs to ParseSource.
QByteArray EncodeBase(const QVector<Record>& records, const QString& title = QString());

struct ParseError {
    int line;  // 1-based line of the source
    QString message;
};

// Reads the UTF-8 source format described at the top of BaseWriter.cpp (and of
// assets/questions/main.txt). Throws ParseError naming the line of the first fault.
QVector<Record> ParseSource(const QString& sourceText);

}  // namespace makebase
