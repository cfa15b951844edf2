#pragma once
#include <QString>
#include <QStringList>

// The ini file of the desktop platform: "[Section]" lines and "Key=Value" lines.
// - Section and key names match without regard to case; blanks around names and values are ignored.
// - Integers are written in decimal; a value of more than two characters starting "0x" or "0X" is
//   read as hexadecimal; a value that is not a number gives the default.
// - Flags are written "1" and "0"; on reading any non-zero integer is true.
// - Texts are read up to 2047 characters; line breaks inside a written text become blanks, since a
//   value is one line.
// - A missing file reads as empty. A new key goes to the end of its section, a new section to the
//   end of the file; a key that exists is replaced in place; other lines stay as they are.
// - The file is UTF-8 (an older file in the Windows Cyrillic code page is still read); CR LF and LF
//   line ends are both read.
// Each Write updates the file at once, atomically: the new content goes to a temporary file in
// the same folder, which then replaces the old one, so a crash never leaves a half-written file.
// A write that fails raises EIniFileException "Unable to write to <file name>" and changes nothing.
class TIniFile {
public:
  explicit TIniFile(const QString& fileName);

  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
  int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
  bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

  void WriteString(const QString& section, const QString& ident, const QString& value);
  void WriteInteger(const QString& section, const QString& ident, int value);
  void WriteBool(const QString& section, const QString& ident, bool value);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& ident) const;

private:
  // Line index of the section header, or -1.
  qsizetype FindSection(const QString& section) const;
  // Line index of the key inside the section starting at sectionLine, or -1.
  qsizetype FindKey(qsizetype sectionLine, const QString& ident) const;
  void Commit(const QStringList& lines);

  QString fileName_;
  QStringList lines_;
};

// Text-file helpers shared by the layer: decode a file's bytes (UTF-8 with or without a byte-order
// mark, else the Windows Cyrillic code page) and split them at CR LF, LF or CR.
QString DecodeText(const QByteArray& bytes);
QStringList SplitLines(const QString& text);
