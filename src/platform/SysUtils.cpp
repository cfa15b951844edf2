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
      out.cancelWriting();
      return false;
    }
    if (n == 0) break;
    if (out.write(buffer, n) != n) {
      out.cancelWriting();
      return false;
    }
  }
  return out.commit();
}

QString ExtractFileName(const QString& fileName) {
  for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
    const QChar c = fileName[i];
    if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
      return fileName.mid(i + 1);
  }
  return fileName;
}

QString IntToStr(int64_t value) { return QString::number(value); }

bool TryStrToInt(const QString& text, int& value) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
             (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }
  if (i >= n) return false;
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t magnitude = 0;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    int digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return false;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return false;
  }
  // Hexadecimal fills all 32 bits and wraps into the negative range, as on the desktop platform.
  const uint32_t bits = static_cast<uint32_t>(magnitude);
  value = static_cast<int>(negative ? 0u - bits : bits);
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
