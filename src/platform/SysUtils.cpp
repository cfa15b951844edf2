/*
 * Wraps file lookups, copying and whole-file saving around ResolvePath, QFileInfo and QSaveFile,
 * and parses decimal and hexadecimal integers and trims text by hand. CopyFile and WriteWhole both
 * end in CommitWhole, so a failed read, write or flush leaves the destination as it was.
 * TryStrToInt and TryHexToInt share Accumulate, which bounds the value digit by digit. StrToInt
 * and StrToIntDef differ from TryStrToInt only in how they report failure.
 */
#include "platform/SysUtils.h"

#include "platform/Exception.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool FileExists(const QString& fileName) {
  if (fileName.isEmpty()) return false;
  return QFileInfo(ResolvePath(fileName)).isFile();
}

bool DirectoryExists(const QString& dirName) {
  if (dirName.isEmpty()) return false;
  return QFileInfo(ResolvePath(dirName)).isDir();
}

bool ForceDirectories(const QString& dirName) {
  if (dirName.isEmpty()) return false;
  return QDir().mkpath(ResolvePath(dirName));
}

bool CopyFile(const QString& src, const QString& dst, bool failIfExists) {
  const QString from = ResolvePath(src);
  const QString to = ResolvePath(dst);
  // Checked before dst is opened, so a missing source, or a folder given as the source, never
  // creates a temporary beside dst.
  if (!QFileInfo(from).isFile()) return false;
  if (failIfExists && QFileInfo::exists(to)) return false;
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) return false;
  char buffer[64 * 1024];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0) {
      // Marks the save as cancelled, so the temporary is discarded and dst keeps its old content.
      out.cancelWriting();
      return false;
    }
    if (n == 0) break;
    if (out.write(buffer, n) != n) {
      out.cancelWriting();
      return false;
    }
  }
  // The loop ends only when read returns 0 at end of file; only then is the copy flushed and
  // renamed over dst.
  return CommitWhole(out);
}

bool CommitWhole(QSaveFile& file) { return file.flush() && file.commit(); }

bool WriteWhole(QSaveFile& file, const QByteArray& bytes) {
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && CommitWhole(file);
}

QString ExtractFileName(const QString& fileName) {
  // Scans from the end so the last separator wins: "C:\dir\a.txt" gives "a.txt", and "C:a.txt"
  // gives "a.txt" after the drive colon.
  for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
    const QChar c = fileName[i];
    if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
      return fileName.mid(i + 1);
  }
  return fileName;
}

QString IntToStr(int64_t value) { return QString::number(value); }

namespace {

// The value of digits in base 10 or 16 while it stays within limit; false for an empty text, a
// character that is not a digit of the base, or a value above limit.
bool Accumulate(QStringView digits, int base, uint64_t limit, uint64_t& magnitude) {
  if (digits.isEmpty()) return false;
  magnitude = 0;
  for (const QChar ch : digits) {
    const char16_t c = ch.unicode();
    int digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return false;
    // The limit is at most 0xFFFFFFFF, so magnitude * 16 + 15 stays far inside 64 bits, and the
    // check after each digit stops the value before it could wrap.
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return false;
  }
  return true;
}

}  // namespace

bool TryStrToInt(const QString& text, int& value) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  // Only spaces are skipped before the sign, not tabs; anything after the last digit, blanks
  // included, fails in Accumulate.
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  uint64_t magnitude = 0;
  // A minus allows one more than a plus: "-2147483648" gives magnitude 0x80000000, which negated
  // in 64 bits is the least int, while "2147483648" fails. A lone sign or blanks only leave an
  // empty rest, which Accumulate rejects.
  if (!Accumulate(QStringView(text).mid(i), 10, negative ? 0x80000000ull : 0x7FFFFFFFull, magnitude))
    return false;
  value = static_cast<int>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
  return true;
}

bool TryHexToInt(QStringView digits, int& value) {
  uint64_t magnitude = 0;
  if (!Accumulate(digits, 16, 0xFFFFFFFFull, magnitude)) return false;
  // All 32 bits count: values above 0x7FFFFFFF wrap into the negative range.
  value = static_cast<int>(static_cast<uint32_t>(magnitude));
  return true;
}

int StrToInt(const QString& text) {
  int value = 0;
  if (!TryStrToInt(text, value))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}

int StrToIntDef(const QString& text, int defaultValue) {
  int value = 0;
  return TryStrToInt(text, value) ? value : defaultValue;
}

namespace {
// Everything from U+0000 up to the space counts, so tabs and line breaks go too; non-breaking and
// other Unicode spaces stay.
bool IsTrimmed(QChar c) { return c.unicode() <= u' '; }
}  // namespace

QString TrimLeft(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && IsTrimmed(text[i])) ++i;
  return text.mid(i);
}

QString TrimRight(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && IsTrimmed(text[n - 1])) --n;
  return text.left(n);
}

QString Trim(const QString& text) { return TrimLeft(TrimRight(text)); }
