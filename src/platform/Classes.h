#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// A list of texts. Strings(i) / operator[] raise EListError "List index out of bounds (i)" outside
// 0 .. Count() - 1. IndexOf compares without regard to case unless CaseSensitive is set, as the
// desktop platform's list does.
class TStringList {
public:
  int Add(const QString& s);  // returns the new entry's index
  void Insert(int index, const QString& s);
  void Delete(int index);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }

  const QString& Strings(int index) const;
  void SetStrings(int index, const QString& s);
  const QString& operator[](int index) const { return Strings(index); }

  int IndexOf(const QString& s) const;  // -1 when absent
  bool CaseSensitive = false;

  // The entries each followed by a line break; setting it splits at CR LF, LF or CR.
  QString Text() const;
  void SetText(const QString& text);

  // UTF-8; a file in the Windows Cyrillic code page is still read. SaveToFile raises EFileError
  // when the file cannot be written (and then leaves the old file as it was); LoadFromFile raises
  // EFileError when it cannot be opened.
  void SaveToFile(const QString& fileName) const;
  void LoadFromFile(const QString& fileName);

private:
  void CheckIndex(int index) const;
  QStringList items_;
};

// A growable block of bytes on its own mapped pages, given back to the system when it goes.
// Large blocks are advised for huge pages: filling a big file's bytes into fresh memory then
// costs a few page faults instead of thousands. Used for whole files and decoded sounds.
class PageBlock {
public:
  PageBlock() = default;
  ~PageBlock();
  PageBlock(PageBlock&& other) noexcept;
  PageBlock& operator=(PageBlock&& other) noexcept;
  PageBlock(const PageBlock&) = delete;
  PageBlock& operator=(const PageBlock&) = delete;

  bool Reserve(size_t capacity);  // false when the memory cannot be had; the block stays as it was
  bool Resize(size_t size);       // new bytes are zero
  bool Append(const void* bytes, size_t n);
  void Clear();
  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }

private:
  char* data_ = nullptr;
  size_t capacity_ = 0;
  size_t size_ = 0;
};

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A block of bytes in memory with a read position.
class TMemoryStream {
public:
  // Reads the whole file; raises EFileError "Cannot open file "<path>". <reason>" when it cannot.
  void LoadFromFile(const QString& fileName);

  // Copies up to count bytes from the position on; returns how many were copied.
  int64_t Read(void* buffer, int64_t count);
  // Like Read, but fewer bytes than count left raises EReadError "Stream read error".
  void ReadBuffer(void* buffer, int64_t count);
  int64_t Write(const void* buffer, int64_t count);

  int64_t Seek(int64_t offset, TSeekOrigin origin);  // returns the new position
  int64_t Position() const { return position_; }
  void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  int64_t Size() const { return static_cast<int64_t>(data_.size()); }
  void Clear();

  const char* Memory() const { return data_.data(); }
  // A copy of the bytes.
  QByteArray Bytes() const { return QByteArray(data_.data(), static_cast<qsizetype>(data_.size())); }

private:
  PageBlock data_;
  int64_t position_ = 0;
};
