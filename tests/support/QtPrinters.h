#pragma once
// How a failed check prints Qt's strings: as the text, in UTF-8 and in quotes ("Алексей"), where
// GoogleTest would dump each UTF-16 unit as bytes. A list prints as ["Вера", "Пётр"].
//
// GoogleTest looks PrintTo up by argument-dependent lookup, and Qt's classes are in the global
// namespace, so these are too. Every test file must see them, also one that includes nothing of
// ours: a file printing a QString without them would build GoogleTest's printer for QString its
// own way, and the program would keep one of the two. So the tests' precompiled header brings
// this header into every test file (tests/CMakeLists.txt).
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <iosfwd>

// Quotes, backslashes and invisible characters (controls, spaces other than the plain one,
// format characters) print escaped, so that "a b" and "a\u00A0b" read apart.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(QStringView text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
void PrintTo(QChar ch, std::ostream* os);  // 'Ё' (U+0401)
// Text when the bytes are UTF-8, each other byte escaped; a long array prints its beginning and
// its size (bases and pictures compared whole would fill the screen).
void PrintTo(const QByteArray& bytes, std::ostream* os);
