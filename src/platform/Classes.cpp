#include "platform/Classes.h"

#include "platform/Exception.h"
#include "platform/IniFiles.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

int TStringList::Add(const QString& s) {
  items_.append(s);
  return Count() - 1;
}

void TStringList::Insert(int index, const QString& s) {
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
  const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int i = 0; i < Count(); ++i)
    if (items_[i].compare(s, cs) == 0) return i;
  return -1;
}

QString TStringList::Text() const {
  QString text;
  for (const QString& s : items_) text += s + QLatin1Char('\n');
  return text;
}

void TStringList::SetText(const QString& text) { items_ = SplitLines(text); }

void TStringList::SaveToFile(const QString& fileName) const {
  const QByteArray bytes = Text().toUtf8();
  QSaveFile file(ResolvePath(fileName));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EFileError(QStringLiteral("Cannot create file \"%1\". %2")
                         .arg(QFileInfo(ResolvePath(fileName)).absoluteFilePath(), file.errorString()));
}

void TStringList::LoadFromFile(const QString& fileName) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  SetText(DecodeText(stream.Bytes()));
}

void TMemoryStream::LoadFromFile(const QString& fileName) {
  const QString path = ResolvePath(fileName);
  QFile file(path);
  QString reason;
  if (QFileInfo(path).isDir()) reason = QStringLiteral("Is a directory");
  else if (!file.open(QIODevice::ReadOnly)) reason = file.errorString();
  if (reason.isEmpty()) {
    QByteArray bytes = file.readAll();
    if (file.error() == QFileDevice::NoError) {
      data_ = std::move(bytes);
      position_ = 0;
      return;
    }
    reason = file.errorString();
  }
  throw EFileError(QStringLiteral("Cannot open file \"%1\". %2")
                       .arg(QFileInfo(path).absoluteFilePath(), reason));
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  const int64_t n = std::clamp<int64_t>(Size() - position_, 0, std::max<int64_t>(count, 0));
  if (n > 0) std::memcpy(buffer, data_.constData() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

void TMemoryStream::ReadBuffer(void* buffer, int64_t count) {
  if (count > 0 && Read(buffer, count) != count) throw EReadError(QStringLiteral("Stream read error"));
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  const int64_t end = position_ + count;
  if (end > Size()) data_.resize(end);
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = 0;
  if (origin == TSeekOrigin::soCurrent) base = position_;
  else if (origin == TSeekOrigin::soEnd) base = Size();
  position_ = std::max<int64_t>(0, base + offset);
  return position_;
}

void TMemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}
