#pragma once
#include <QString>
#include <cstdint>

class QByteArray;
class QSaveFile;

// File calls. Every name goes through ResolvePath (Windows-style names, case-insensitive match).
bool FileExists(const QString& fileName);        // a file, not a folder
bool DirectoryExists(const QString& dirName);
bool ForceDirectories(const QString& dirName);   // creates every missing folder of the path
// Copies src to dst. With failIfExists an existing dst is left alone and the call fails. The copy
// is written beside dst and renamed over it, so dst is never left half-written.
bool CopyFile(const QString& src, const QString& dst, bool failIfExists);
// Commits a file written through QSaveFile only when every byte written has reached the disk.
// QSaveFile keeps a small write in its buffer and writes it out inside commit(), which does not
// report that write failing: on a full disk the cut or empty file would replace the old one. On
// false nothing is committed, the file keeps its error, and its temporary goes with it.
bool CommitWhole(QSaveFile& file);
// Opens file, writes bytes and commits them with CommitWhole: the whole file or none of it.
bool WriteWhole(QSaveFile& file, const QByteArray& bytes);
// The part after the last '\', '/' or ':' (the whole name when it has none).
QString ExtractFileName(const QString& fileName);

// Integer and text conversion: optional leading blanks, an optional sign, then decimal digits;
// nothing may follow, and the value must fit in 32 bits. No other form is a number here ("$1",
// "x1" and "0x10" are not): the ini file reads its "0x" values with TryHexToInt.
QString IntToStr(int64_t value);
int StrToInt(const QString& text);   // raises EConvertError "'text' is not a valid integer value"
int StrToIntDef(const QString& text, int defaultValue);
bool TryStrToInt(const QString& text, int& value);
// Hexadecimal digits only (either case, no prefix, sign or blank), up to 32 bits: "FFFFFFFF" is -1.
bool TryHexToInt(QStringView digits, int& value);

// Strip characters up to and including ' ' (blanks and control characters).
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);
