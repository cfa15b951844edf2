#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The ini file of the desktop platform: "[Section]" lines and "Key=Value" lines.
// - Section and key names match without regard to case; blanks around names and values are ignored.
//   Of two keys of one name in a section the first counts; of two sections of one name, the first.
// - Integers are written in decimal. On reading, a value of more than two characters starting "0x"
//   or "0X" is hexadecimal (up to 32 bits: 0xFFFFFFFF is -1); any other value is decimal (an
//   optional sign, then digits); a value that is neither gives the default.
// - Flags are written "1" and "0"; on reading any non-zero integer is true.
// - Texts are read up to 2047 characters; line breaks inside a written text become blanks, since a
//   value is one line.
// - A missing file reads as empty. A new key goes to the end of its section, a new section to the
//   end of the file; a key that exists is replaced in place; other lines stay as they are.
// - The file is UTF-8 (an older file in the Windows Cyrillic code page is still read); CR LF and LF
//   line ends are both read.
// Lookups go through an index of sections and keys, so a file of many thousands of keys reads and
// writes in time proportional to its size.
//
// TMemIniFile keeps every change in memory until UpdateFile writes the whole file once.
class TMemIniFile {
public:
  explicit TMemIniFile(const QString& fileName);
  virtual ~TMemIniFile() = default;

  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
  int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
  bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

  virtual void WriteString(const QString& section, const QString& ident, const QString& value);
  void WriteInteger(const QString& section, const QString& ident, int value);
  void WriteBool(const QString& section, const QString& ident, bool value);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& ident) const;

  // Writes the content to the file at once, atomically: it goes to a temporary file in the same
  // folder, which then replaces the old one, so a crash never leaves a half-written file. A write
  // that fails raises EIniFileException "Не удалось записать файл <file name>" and leaves the file
  // as it was.
  void UpdateFile() const;

protected:
  // A section or key name with its hash, which ignores case the same way as QString::compare.
  struct Name {
    explicit Name(const QString& name);
    QString text;
    size_t hash;
    bool operator==(const Name& other) const {
      return hash == other.hash && text.compare(other.text, Qt::CaseInsensitive) == 0;
    }
  };
  friend size_t qHash(const Name& name, size_t seed) noexcept { return name.hash ^ seed; }
  template <typename T>
  using NameMap = QHash<Name, T>;

  struct Section {
    QString header;     // the "[Name]" line as it stands; none for the lines before the first
    QStringList lines;  // the lines after the header, up to the next header
    NameMap<qsizetype> keys;  // key name -> its first line in lines
    qsizetype end = 0;  // just after the last non-blank line: where a new key goes
  };
  struct Content {
    std::vector<Section> sections;  // sections[0]: the lines before the first header
    NameMap<size_t> index;          // section name -> its first section
  };
  Content content_;

private:
  const Section* FindSection(const QString& section) const;
  const QString* FindLine(const QString& section, const QString& ident) const;

  QString fileName_;
};

// The ini file that writes through: each Write updates the file at once (as UpdateFile does);
// a write that fails raises EIniFileException and changes nothing, in memory or on disk.
class TIniFile : public TMemIniFile {
public:
  using TMemIniFile::TMemIniFile;
  void WriteString(const QString& section, const QString& ident, const QString& value) override;
};

// Text-file helpers shared by the layer: decode a file's bytes (UTF-8 with or without a byte-order
// mark; a line that is no UTF-8 in the Windows Cyrillic code page) and split them at CR LF, LF
// or CR.
QString DecodeText(const QByteArray& bytes);
QStringList SplitLines(const QString& text);
