/*
 * Prints Qt strings, lists, characters and byte arrays in GoogleTest failures. Everything goes
 * through PutText, which joins surrogate pairs and hands each code point to PutCodePoint for
 * escaping. A byte array prints as text when it is valid UTF-8 and with bytes escaped otherwise,
 * cut at kBytesShown.
 */
#include "support/QtPrinters.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

// Bases and pictures are compared as bytes; this much of one is enough to see where it went wrong.
constexpr qsizetype kBytesShown = 1024;

void PutHex(std::ostream& os, const char* prefix, unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%0*X", prefix, digits, value);
  os << buf;
}

void PutCodePoint(std::ostream& os, char32_t cp, char quote) {
  switch (cp) {
    case U'\\': os << "\\\\"; return;
    case U'\n': os << "\\n"; return;
    case U'\r': os << "\\r"; return;
    case U'\t': os << "\\t"; return;
    case U'\0': os << "\\0"; return;
    default: break;
  }
  // Only the active quote is escaped, so ' inside a "..." string prints plain.
  if (cp == char32_t(quote)) {
    os << '\\' << quote;
  } else if (cp >= 0x20 && cp < 0x7F) {
    os << char(cp);
  } else if (cp < 0x20 || cp == 0x7F) {
    PutHex(os, "\\x", cp, 2);
  } else if (QChar::isSurrogate(cp) || !QChar::isPrint(cp) || QChar::category(cp) == QChar::Separator_Space) {
    // Invisible, or a space that looks like the plain one.
    if (cp > 0xFFFF) PutHex(os, "\\U", cp, 8);
    else PutHex(os, "\\u", cp, 4);
  } else {
    os << QString::fromUcs4(&cp, 1).toStdString();
  }
}

void PutText(std::ostream& os, QStringView text, char quote) {
  os << quote;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t cp = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    PutCodePoint(os, cp, quote);
  }
  os << quote;
}

}  // namespace

void PrintTo(const QString& text, std::ostream* os) { PutText(*os, text, '"'); }

void PrintTo(QStringView text, std::ostream* os) { PutText(*os, text, '"'); }

void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '[';
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (i) *os << ", ";
    PutText(*os, list[i], '"');
  }
  *os << ']';
}

void PrintTo(QChar ch, std::ostream* os) {
  PutText(*os, QStringView(&ch, 1), '\'');
  // Adds the code after the character, as in 'Ё' (U+0401).
  PutHex(*os, " (U+", ch.unicode(), 4);
  *os << ')';
}

void PrintTo(const QByteArray& bytes, std::ostream* os) {
  qsizetype shown = std::min(bytes.size(), kBytesShown);
  if (bytes.isValidUtf8()) {
    while (shown < bytes.size() && (uchar(bytes[shown]) & 0xC0) == 0x80) --shown;  // whole characters
    PutText(*os, QString::fromUtf8(bytes.constData(), shown), '"');
  } else {
    *os << '"';
    for (qsizetype i = 0; i < shown; ++i) {
      const uchar b = uchar(bytes[i]);
      // ASCII bytes use the text escapes, and every other byte prints as \xNN.
      if (b < 0x80) PutCodePoint(*os, b, '"');
      else PutHex(*os, "\\x", b, 2);
    }
    *os << '"';
  }
  // The full size follows whenever the array was cut.
  if (shown < bytes.size()) *os << "... (" << bytes.size() << " bytes)";
}
