#include "platform/IniFiles.h"

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/SysUtils.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

constexpr qsizetype kMaxText = 2047;

bool IsSectionLine(const QString& trimmed) { return trimmed.startsWith(QLatin1Char('[')); }

QString SectionName(const QString& trimmed) {
  const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
  return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// The key of a "Key=Value" line; empty for comments and other lines.
QString KeyName(const QString& line) {
  const QString trimmed = line.trimmed();
  if (trimmed.startsWith(QLatin1Char(';'))) return QString();
  const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : trimmed.left(eq).trimmed();
}

QString ValueOf(const QString& line) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  return line.mid(eq + 1).trimmed();
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

QString DecodeText(const QByteArray& bytes) {
  QByteArray data = bytes;
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(data);
  if (!utf8.hasError()) return text;
  QStringDecoder cyrillic("windows-1251");
  if (cyrillic.isValid()) return cyrillic(data);
  return QString::fromLatin1(data);
}

QStringList SplitLines(const QString& text) {
  QString unified = text;
  unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = unified.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {
  QFile file(ResolvePath(fileName));
  if (file.open(QIODevice::ReadOnly)) lines_ = SplitLines(DecodeText(file.readAll()));
}

qsizetype TIniFile::FindSection(const QString& section) const {
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const QString trimmed = lines_[i].trimmed();
    if (IsSectionLine(trimmed) && SameName(SectionName(trimmed), section)) return i;
  }
  return -1;
}

qsizetype TIniFile::FindKey(qsizetype sectionLine, const QString& ident) const {
  if (sectionLine < 0) return -1;
  for (qsizetype i = sectionLine + 1; i < lines_.size(); ++i) {
    if (IsSectionLine(lines_[i].trimmed())) break;
    const QString key = KeyName(lines_[i]);
    if (!key.isEmpty() && SameName(key, ident)) return i;
  }
  return -1;
}

bool TIniFile::SectionExists(const QString& section) const { return FindSection(section) >= 0; }

bool TIniFile::ValueExists(const QString& section, const QString& ident) const {
  return FindKey(FindSection(section), ident) >= 0;
}

QString TIniFile::ReadString(const QString& section, const QString& ident,
                             const QString& defaultValue) const {
  const qsizetype line = FindKey(FindSection(section), ident);
  if (line < 0) return defaultValue.left(kMaxText);
  QString value = ValueOf(lines_[line]);
  if (value.size() > kMaxText) {
    value.truncate(kMaxText);
    if (value.back().isHighSurrogate()) value.chop(1);  // never keep half a character
  }
  return value;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
  QString text = ReadString(section, ident, QString());
  if (text.size() > 2 && text[0] == QLatin1Char('0') &&
      (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X')))
    text = QLatin1Char('$') + text.mid(2);
  return StrToIntDef(text, defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  QString oneLine = value;
  oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
  oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QString entry = ident + QLatin1Char('=') + oneLine;

  QStringList lines = lines_;
  const qsizetype sectionLine = FindSection(section);
  const qsizetype keyLine = FindKey(sectionLine, ident);
  if (keyLine >= 0) {
    lines[keyLine] = entry;
  } else if (sectionLine >= 0) {
    // After the section's last non-blank line, so blank separators stay between sections.
    qsizetype insertAt = sectionLine + 1;
    for (qsizetype i = sectionLine + 1; i < lines.size(); ++i) {
      const QString trimmed = lines[i].trimmed();
      if (IsSectionLine(trimmed)) break;
      if (!trimmed.isEmpty()) insertAt = i + 1;
    }
    lines.insert(insertAt, entry);
  } else {
    lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
  }
  Commit(lines);
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::Commit(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += line.toUtf8();
    bytes += '\n';
  }
  QSaveFile file(ResolvePath(fileName_));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EIniFileException(QStringLiteral("Unable to write to %1").arg(fileName_));
  lines_ = lines;
}
