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

// Names match without regard to case: the index holds them folded.
QString Folded(const QString& name) { return name.toCaseFolded(); }

bool IsHexPrefix(const QString& text) {
  return text.size() > 2 && text[0] == QLatin1Char('0') &&
         (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'));
}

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

TMemIniFile::TMemIniFile(const QString& fileName) : fileName_(fileName) {
  content_.sections.emplace_back();
  QFile file(ResolvePath(fileName));
  if (!file.open(QIODevice::ReadOnly)) return;
  const QStringList lines = SplitLines(DecodeText(file.readAll()));
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (IsSectionLine(trimmed)) {
      const QString name = Folded(SectionName(trimmed));
      if (!content_.index.contains(name)) content_.index.insert(name, content_.sections.size());
      Section next;
      next.header = line;
      content_.sections.push_back(std::move(next));
      continue;
    }
    Section& current = content_.sections.back();
    current.lines.append(line);
    if (trimmed.isEmpty()) continue;
    current.end = current.lines.size();
    const QString key = KeyName(line);
    if (key.isEmpty()) continue;
    const QString folded = Folded(key);
    if (!current.keys.contains(folded)) current.keys.insert(folded, current.lines.size() - 1);
  }
}

const TMemIniFile::Section* TMemIniFile::FindSection(const QString& section) const {
  const auto it = content_.index.constFind(Folded(section));
  return it == content_.index.cend() ? nullptr : &content_.sections[it.value()];
}

const QString* TMemIniFile::FindLine(const QString& section, const QString& ident) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  const auto it = s->keys.constFind(Folded(ident));
  return it == s->keys.cend() ? nullptr : &s->lines[it.value()];
}

bool TMemIniFile::SectionExists(const QString& section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(const QString& section, const QString& ident) const {
  return FindLine(section, ident) != nullptr;
}

QString TMemIniFile::ReadString(const QString& section, const QString& ident,
                                const QString& defaultValue) const {
  const QString* line = FindLine(section, ident);
  if (!line) return defaultValue.left(kMaxText);
  QString value = ValueOf(*line);
  if (value.size() > kMaxText) {
    value.truncate(kMaxText);
    if (value.back().isHighSurrogate()) value.chop(1);  // never keep half a character
  }
  return value;
}

int TMemIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
  const QString text = ReadString(section, ident, QString());
  int value = 0;
  const bool ok = IsHexPrefix(text) ? TryHexToInt(QStringView(text).mid(2), value) : TryStrToInt(text, value);
  return ok ? value : defaultValue;
}

bool TMemIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  QString oneLine = value;
  oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
  oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
  QString entry = ident + QLatin1Char('=') + oneLine;

  const QString sectionKey = Folded(section);
  const auto found = content_.index.constFind(sectionKey);
  if (found == content_.index.cend()) {
    Section added;
    added.header = QLatin1Char('[') + section + QLatin1Char(']');
    added.lines.append(std::move(entry));
    added.keys.insert(Folded(ident), 0);
    added.end = 1;
    content_.index.insert(sectionKey, content_.sections.size());
    content_.sections.push_back(std::move(added));
    return;
  }
  Section& s = content_.sections[found.value()];
  const QString key = Folded(ident);
  const auto line = s.keys.constFind(key);
  if (line != s.keys.cend()) {
    s.lines[line.value()] = std::move(entry);
    return;
  }
  // After the section's last non-blank line, so blank separators stay between sections. Only
  // blank lines follow that place, so no indexed line moves.
  s.lines.insert(s.end, std::move(entry));
  s.keys.insert(key, s.end);
  ++s.end;
}

void TMemIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMemIniFile::UpdateFile() const {
  QByteArray bytes;
  const auto add = [&bytes](const QString& line) {
    bytes += line.toUtf8();
    bytes += '\n';
  };
  for (size_t i = 0; i < content_.sections.size(); ++i) {
    const Section& s = content_.sections[i];
    if (i > 0) add(s.header);
    for (const QString& line : s.lines) add(line);
  }
  QSaveFile file(ResolvePath(fileName_));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EIniFileException(QStringLiteral("Не удалось записать файл %1").arg(fileName_));
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  Content before = content_;  // shares the unchanged sections' lines
  TMemIniFile::WriteString(section, ident, value);
  try {
    UpdateFile();
  } catch (...) {
    content_ = std::move(before);
    throw;
  }
}
