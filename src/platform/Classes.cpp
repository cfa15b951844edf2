/*
 * Provides a string list with case-selectable search and whole-file save and load, a growable byte
 * block on anonymous memory pages, and an in-memory byte stream built on that block.
 * TStringList::LoadFromFile reads the whole file through TMemoryStream and then decodes it as
 * text, while SaveToFile writes UTF-8 through QSaveFile. A failed read or write throws an
 * exception whose message names the absolute path and a reason in Russian, from ReadProblem or
 * WriteProblem. PageBlock keeps every byte past its size zeroed, and under AddressSanitizer
 * poisoned, and TMemoryStream relies on those zeros when a write starts past the end.
 */
#include "platform/Classes.h"

#include "platform/Exception.h"
#include "platform/IniFiles.h"
#include "platform/Paths.h"
#include "platform/SysUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>
#include <cstring>

namespace {

// Why a file could not be read, in the player's words (Qt's own reasons are English).
QString ReadProblem(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return QStringLiteral("файла нет");
  if (info.isDir()) return QStringLiteral("это папка, а не файл");
  if (!info.isReadable()) return QStringLiteral("нет прав на чтение");
  return QStringLiteral("ошибка чтения");
}

// Why a file could not be written.
QString WriteProblem(const QString& path, const QFileDevice& file) {
  const QFileInfo info(path);
  const QFileInfo folder(info.absolutePath());
  // The checks run in order and the first match wins, so a missing folder is reported before any
  // permission or disk-space reason.
  if (!folder.isDir()) return QStringLiteral("нет папки %1").arg(folder.absoluteFilePath());
  if (info.isDir()) return QStringLiteral("это папка, а не файл");
  if ((info.exists() && !info.isWritable()) || !folder.isWritable() ||
      file.error() == QFileDevice::PermissionsError)
    return QStringLiteral("нет прав на запись");
  if (file.error() == QFileDevice::ResourceError) return QStringLiteral("не хватает места на диске");
  return QStringLiteral("ошибка записи");
}

}  // namespace

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(QStringLiteral("Номер строки списка вне его границ (%1)").arg(index));
}

int TStringList::Add(const QString& s) {
  items_.append(s);
  return Count() - 1;
}

void TStringList::Insert(int index, const QString& s) {
  // Index Count is allowed and appends: with 3 items, index 3 appends, while index 4 throws
  // EListError.
  if (index != Count()) CheckIndex(index);
  items_.insert(index, s);
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  items_.removeAt(index);
}

const QString& TStringList::Strings(int index) const {
  CheckIndex(index);
  return items_[index];
}

void TStringList::SetStrings(int index, const QString& s) {
  CheckIndex(index);
  items_[index] = s;
}

int TStringList::IndexOf(const QString& s) const {
  // Returns the first match only, or -1 when no item matches.
  const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int i = 0; i < Count(); ++i)
    if (items_[i].compare(s, cs) == 0) return i;
  return -1;
}

QString TStringList::Text() const {
  QString text;
  // Each line ends with a newline, including the last: an empty list gives an empty string, and
  // {"a","b"} gives "a\nb\n".
  for (const QString& s : items_) text += s + QLatin1Char('\n');
  return text;
}

void TStringList::SetText(const QString& text) { items_ = SplitLines(text); }

void TStringList::SaveToFile(const QString& fileName) const {
  const QByteArray bytes = Text().toUtf8();
  const QString path = ResolvePath(fileName);
  // QSaveFile replaces the target only when the write is committed, so a failed save leaves an
  // existing file as it was.
  QSaveFile file(path);
  if (!WriteWhole(file, bytes))
    throw EFileError(QStringLiteral("Не удаётся создать файл \"%1\": %2")
                         .arg(QFileInfo(path).absoluteFilePath(), WriteProblem(path, file)));
}

void TStringList::LoadFromFile(const QString& fileName) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  SetText(DecodeText(stream.Bytes()));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer through this macro, and Clang through __has_feature.
#define VQ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VQ_ASAN 1
#endif
#endif
#ifdef VQ_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Pages are handed out whole, so under AddressSanitizer the bytes past the end are poisoned by
// hand: a read past a file's end is then reported as on the heap. The poison is lifted before the
// pages go back, as the next mapping at that address knows nothing of it.
void Unpoison([[maybe_unused]] char* data, [[maybe_unused]] size_t capacity) {
#ifdef VQ_ASAN
  if (data) ASAN_UNPOISON_MEMORY_REGION(data, capacity);
#endif
}

void Unmap(char* data, size_t capacity) {
  Unpoison(data, capacity);
  if (data) munmap(data, capacity);
}

// Under AddressSanitizer: the bytes from size on may not be touched.
void PoisonTail([[maybe_unused]] char* data, [[maybe_unused]] size_t size,
                [[maybe_unused]] size_t capacity) {
#ifdef VQ_ASAN
  if (!data) return;
  ASAN_UNPOISON_MEMORY_REGION(data, size);
  ASAN_POISON_MEMORY_REGION(data + size, capacity - size);
#endif
}

}  // namespace

PageBlock::~PageBlock() { Unmap(data_, capacity_); }

PageBlock::PageBlock(PageBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0)) {}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept {
  if (this != &other) {
    Unmap(data_, capacity_);
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

bool PageBlock::Reserve(size_t capacity) {
  if (capacity <= capacity_) return true;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Growth is at least half the current capacity, rounded up to whole pages. With 4096-byte pages,
  // capacity 8192 and a request of 9000 give max(9000, 12288) = 12288. An empty block asked for 1
  // byte gets 4096.
  capacity = (std::max(capacity, capacity_ + capacity_ / 2) + page - 1) / page * page;
  Unpoison(data_, capacity_);
  // New anonymous pages are zero-filled, which keeps the rule that bytes past the size are zero.
  void* p = data_ ? mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                  : mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    PoisonTail(data_, size_, capacity_);
    return false;
  }
  constexpr size_t kHuge = 2 * 1024 * 1024;
  // This is only a hint, and its result is ignored.
  if (capacity >= kHuge) madvise(p, capacity, MADV_HUGEPAGE);
  data_ = static_cast<char*>(p);
  capacity_ = capacity;
  PoisonTail(data_, size_, capacity_);
  return true;
}

// Growing exposes bytes that are already zero. This holds because fresh pages come zeroed and any
// shrink zeroes what it drops.
bool PageBlock::Resize(size_t size) {
  if (!Reserve(size)) return false;
  if (size < size_) std::memset(data_ + size, 0, size_ - size);  // bytes beyond the end stay zero
  size_ = size;
  PoisonTail(data_, size_, capacity_);
  return true;
}

bool PageBlock::Append(const void* bytes, size_t n) {
  if (n == 0) return true;
  if (!Reserve(size_ + n)) return false;
  const size_t at = size_;
  // The size is raised and the tail re-poisoned before the copy, so under AddressSanitizer the
  // copy's target is no longer poisoned.
  size_ += n;
  PoisonTail(data_, size_, capacity_);
  std::memcpy(data_ + at, bytes, n);
  return true;
}

void PageBlock::Clear() {
  Unmap(data_, capacity_);
  data_ = nullptr;
  capacity_ = size_ = 0;
}

void TMemoryStream::LoadFromFile(const QString& fileName) {
  const QString path = ResolvePath(fileName);
  QFile file(path);
  QString reason;
  // A directory is refused before any attempt to open it.
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) reason = ReadProblem(path);
  if (reason.isEmpty()) {
    // One block of the file's size, filled in place; a file that changes meanwhile is read as
    // far as it goes.
    PageBlock bytes;
    // The size is taken once. A shrinking file ends the first loop at a short read, and a growing
    // one is finished by the 64 KiB chunk loop until read returns 0.
    const auto expected = static_cast<size_t>(file.size());
    if (!bytes.Resize(expected)) reason = QStringLiteral("не хватает памяти");
    size_t got = 0;
    while (reason.isEmpty() && got < expected) {
      const qint64 n = file.read(bytes.data() + got, static_cast<qint64>(expected - got));
      if (n < 0) reason = ReadProblem(path);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // Trims the block to the bytes actually read, so a shrunk file leaves no zero padding. A
    // shrink never needs new pages, so this cannot fail.
    bytes.Resize(got);
    char chunk[65536];
    while (reason.isEmpty()) {
      const qint64 n = file.read(chunk, sizeof chunk);
      if (n < 0) reason = ReadProblem(path);
      if (n <= 0) break;
      if (!bytes.Append(chunk, static_cast<size_t>(n))) reason = QStringLiteral("не хватает памяти");
    }
    if (reason.isEmpty()) {
      // data_ is replaced only on full success; a failed load throws and keeps the stream's
      // previous bytes and position.
      data_ = std::move(bytes);
      position_ = 0;
      return;
    }
  }
  throw EFileError(QStringLiteral("Не удаётся открыть файл \"%1\": %2")
                       .arg(QFileInfo(path).absoluteFilePath(), reason));
}
int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  // Copies whatever remains, up to count, and a negative count or a position past the end copies
  // nothing. With size 10, position 7 and count 5, 3 bytes are copied.
  const int64_t n = std::clamp<int64_t>(Size() - position_, 0, std::max<int64_t>(count, 0));
  if (n > 0) std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

void TMemoryStream::ReadBuffer(void* buffer, int64_t count) {
  // A short read still advances the position by the bytes it did copy before this throws.
  if (count > 0 && Read(buffer, count) != count)
    throw EReadError(QStringLiteral("Ошибка чтения: данные кончились раньше, чем ожидалось"));
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  const int64_t end = position_ + count;
  // If growing fails, it returns 0 with the position unchanged. When Seek has moved past the end,
  // the gap between the old size and position is zero-filled.
  if (end > Size() && !data_.Resize(static_cast<size_t>(end))) return 0;
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = 0;
  if (origin == TSeekOrigin::soCurrent) base = position_;
  else if (origin == TSeekOrigin::soEnd) base = Size();
  // Only the lower bound is clamped, so the position may lie past the end.
  position_ = std::max<int64_t>(0, base + offset);
  return position_;
}

void TMemoryStream::Clear() {
  data_.Clear();
  position_ = 0;
}
