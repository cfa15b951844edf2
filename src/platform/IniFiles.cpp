/*
 * Keeps an ini file in memory as a list of sections, each holding its lines exactly as read, plus
 * hash indexes from case-folded section and key names to positions in those lists. The constructor
 * decodes and splits the file, and all reads go through FindSection and FindLine. Writes edit
 * single lines in place or insert new ones, so untouched lines, comments and blank lines come back
 * out unchanged. UpdateFile joins every line again and writes the whole file through QSaveFile.
 * TIniFile copies the content before each write and puts that copy back if saving fails.
 */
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
  // For "[Main]" close is 5, so mid(1, 4) gives "Main"; without a ']' the length is -1 and the
  // rest of the line is taken.
  return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// The key of a "Key=Value" line, given trimmed; empty for comments and other lines.
QString KeyName(const QString& trimmed) {
  if (trimmed.startsWith(QLatin1Char(';'))) return QString();
  const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : trimmed.left(eq).trimmed();
}

QString ValueOf(const QString& line) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  return line.mid(eq + 1).trimmed();
}

// Whether line is exactly "ident=value" (a value with a line break never is).
bool IsLine(const QString& line, const QString& ident, const QString& value) {
  // The check is case-sensitive and allows no blanks, so "key = 5" or "KEY=5" fails for ident
  // "key" and value "5" and is rewritten as "key=5".
  return line.size() == ident.size() + 1 + value.size() && line.startsWith(ident) &&
         line[ident.size()] == QLatin1Char('=') && line.endsWith(value) &&
         !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n'));
}

// Of two names that match, the first one counts.
template <typename Map, typename Value>
void AddFirst(Map& map, typename Map::key_type&& name, Value value) {
  if (!map.contains(name)) map.insert(std::move(name), value);
}

bool IsHexPrefix(const QString& text) {
  return text.size() > 2 && text[0] == QLatin1Char('0') &&
         (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'));
}

}  // namespace

QString DecodeText(const QByteArray& bytes) {
  QByteArrayView data(bytes);
  // The byte-order mark is skipped so that it never becomes part of the first section or key name.
  if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);
  const auto asUtf8 = [](QByteArrayView line, QString& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8(line);
    return !utf8.hasError();
  };
  QString text;
  if (asUtf8(data, text)) return text;
  // Each line on its own: one line an old editor wrote in the Windows Cyrillic code page garbles
  // none of the others. Line breaks are never part of a UTF-8 sequence, so cutting there is safe.
  QStringDecoder cyrillic("windows-1251");
  text.clear();
  text.reserve(data.size());
  QString line;
  for (qsizetype start = 0; start < data.size();) {
    qsizetype end = start;
    while (end < data.size() && data[end] != '\n' && data[end] != '\r') ++end;
    const QByteArrayView bytesOfLine = data.sliced(start, end - start);
    // A line that decodes as UTF-8 is kept as UTF-8, even when the file as a whole did not decode.
    if (asUtf8(bytesOfLine, line)) text += line;
    else if (cyrillic.isValid()) text += cyrillic(bytesOfLine);
    else text += QString::fromLatin1(bytesOfLine);
    // The break byte is copied as it is. For CR LF the CR is added here, and the next pass finds
    // an empty line before the LF and adds the LF, so SplitLines still sees one break.
    if (end < data.size()) text += QLatin1Char(data[end++]);
    start = end;
  }
  return text;
}

QStringList SplitLines(const QString& text) {
  QString unified = text;
  unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = unified.split(QLatin1Char('\n'));
  // Text ending in a line break would otherwise give an empty last line, and saving would add one
  // more blank line each time.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// ASCII letters are folded by hand. A surrogate pair is joined into one code point before folding,
// so a character outside the BMP adds one step to the hash, not two.
TMemIniFile::Name::Name(const QString& name) : text(name) {
  // FNV-1a over the case-folded code points. Names are nearly always ASCII, folded here without
  // the Unicode tables.
  uint64_t h = 14695981039346656037ull;
  const auto* p = reinterpret_cast<const char16_t*>(name.utf16());
  const qsizetype n = name.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = p[i];
    if (c < 0x80) {
      if (c >= u'A' && c <= u'Z') c += u'a' - u'A';
    } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
      c = QChar::toCaseFolded(QChar::surrogateToUcs4(char16_t(c), p[i + 1]));
      ++i;
    } else {
      c = QChar::toCaseFolded(c);
    }
    h = (h ^ c) * 1099511628211ull;
  }
  // On a 32-bit size_t the 64-bit hash is cut to its low half. Equality still compares the text,
  // so this only adds collisions.
  hash = static_cast<size_t>(h);
}

TMemIniFile::TMemIniFile(const QString& fileName) : fileName_(fileName) {
  // sections[0] holds the lines before the first header and has no index entry.
  content_.sections.emplace_back();
  QFile file(ResolvePath(fileName));
  if (!file.open(QIODevice::ReadOnly)) return;
  const QStringList lines = SplitLines(DecodeText(file.readAll()));
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (IsSectionLine(trimmed)) {
      // Each header starts a new Section even when its name repeats. Only the first gets the index
      // entry, but the lines of later ones are still written back by UpdateFile.
      AddFirst(content_.index, Name(SectionName(trimmed)), content_.sections.size());
      Section next;
      next.header = line;
      content_.sections.push_back(std::move(next));
      continue;
    }
    Section& current = content_.sections.back();
    current.lines.append(line);
    // Blank lines go into lines but do not move end, so trailing blanks stay after the place where
    // new keys are inserted. Comment lines are not blank and do move it.
    if (trimmed.isEmpty()) continue;
    current.end = current.lines.size();
    const QString key = KeyName(trimmed);
    if (!key.isEmpty()) AddFirst(current.keys, Name(key), current.lines.size() - 1);
  }
}

const TMemIniFile::Section* TMemIniFile::FindSection(const QString& section) const {
  const auto it = content_.index.find(Name(section));
  return it == content_.index.end() ? nullptr : &content_.sections[*it];
}

const QString* TMemIniFile::FindLine(const QString& section, const QString& ident) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  const auto it = s->keys.find(Name(ident));
  return it == s->keys.end() ? nullptr : &s->lines[*it];
}

bool TMemIniFile::SectionExists(const QString& section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(const QString& section, const QString& ident) const {
  return FindLine(section, ident) != nullptr;
}

QString TMemIniFile::ReadString(const QString& section, const QString& ident,
                                const QString& defaultValue) const {
  const QString* line = FindLine(section, ident);
  // The default is cut to the same limit, so a caller gets at most kMaxText characters either way.
  if (!line) return defaultValue.left(kMaxText);
  QString value = ValueOf(*line);
  if (value.size() > kMaxText) {
    value.truncate(kMaxText);
    // For example, a value whose 2047th unit is a high surrogate comes back with 2046 units.
    if (value.back().isHighSurrogate()) value.chop(1);  // never keep half a character
  }
  return value;
}

int TMemIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
  const QString text = ReadString(section, ident, QString());
  int value = 0;
  // "0x" alone has no digits after it, so it goes to the decimal parser, fails and gives the
  // default.
  const bool ok = IsHexPrefix(text) ? TryHexToInt(QStringView(text).mid(2), value) : TryStrToInt(text, value);
  return ok ? value : defaultValue;
}

bool TMemIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
  // The default goes through as 1 or 0, so a missing or unreadable value returns defaultValue
  // unchanged.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  const auto entry = [&] {
    QString line = ident + QLatin1Char('=') + value;
    for (QChar& c : line)
      if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return line;
  };
  const auto found = content_.index.constFind(Name(section));
  if (found == content_.index.cend()) {
    Section added;
    // The header is built from the name as the caller gave it. Later lookups still match it
    // without regard to case.
    added.header = QLatin1Char('[') + section + QLatin1Char(']');
    added.lines.append(entry());
    added.keys.insert(Name(ident), 0);
    added.end = 1;
    content_.index.insert(Name(section), content_.sections.size());
    content_.sections.push_back(std::move(added));
    return;
  }
  Section& s = content_.sections[*found];
  Name key(ident);
  const auto line = s.keys.constFind(key);
  if (line != s.keys.cend()) {
    // A save rewrites mostly values that stand there already: those lines are left alone.
    if (!IsLine(s.lines.at(*line), ident, value)) s.lines[*line] = entry();
    return;
  }
  // For lines ["a=1", "", ""] with end 1, a new "b=2" goes to index 1, giving ["a=1", "b=2", "",
  // ""] with end 2.
  s.keys.insert(std::move(key), s.end);
  // After the section's last non-blank line, so blank separators stay between sections. Only
  // blank lines follow that place, so no indexed line moves.
  s.lines.insert(s.end, entry());
  ++s.end;
}

void TMemIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMemIniFile::UpdateFile() const {
  QString text;
  const auto add = [&text](const QString& line) {
    text += line;
    text += QLatin1Char('\n');
  };
  for (size_t i = 0; i < content_.sections.size(); ++i) {
    const Section& s = content_.sections[i];
    // Section 0 has no header line, so it is skipped for i == 0.
    if (i > 0) add(s.header);
    for (const QString& line : s.lines) add(line);
  }
  // Every line ends in LF and the text is always written as UTF-8, so a file read as Windows
  // Cyrillic or with CR LF is saved in the new form.
  const QByteArray bytes = text.toUtf8();
  QSaveFile file(ResolvePath(fileName_));
  if (!WriteWhole(file, bytes))
    throw EIniFileException(QStringLiteral("Не удалось записать файл %1").arg(fileName_));
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  Content before = content_;  // shares the unchanged sections' lines
  TMemIniFile::WriteString(section, ident, value);
  try {
    UpdateFile();
  } catch (...) {
    // The copy is made before each write, so rollback also undoes a key or section that the failed
    // write added.
    content_ = std::move(before);
    throw;
  }
}
