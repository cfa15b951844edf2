#include "platform/Protect.h"

#include "platform/Exception.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kPrefix("protected:");
constexpr size_t kKeyBytes = crypto_secretbox_KEYBYTES;

// Wipes the bytes of a buffer that held key material or the secret.
struct Wiped {
  QByteArray bytes;
  ~Wiped() {
    if (!bytes.isEmpty()) sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
  }
};

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

QString ConfigFolder() {
  const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid by the standard and ignored.
  if (!xdg.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(xdg)))
    return QString::fromLocal8Bit(xdg);
  return QDir::homePath() + QStringLiteral("/.config");
}

// What became of reading the key file.
enum class KeyRead {
  Read,     // the key is in hand
  Missing,  // no key file (or no folder for it) yet
  Refused,  // not a file this user alone controls, or no access to it
  Damaged,  // a file of the wrong size
};

bool OthersMayAccess(const struct stat& st) { return (st.st_mode & 077) != 0; }

// The key's folder must be a folder of this user's; one that others may enter is closed again.
KeyRead CheckKeyFolder(const QString& folder, QString& why) {
  struct stat st {};
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0) {
    if (errno == ENOENT) return KeyRead::Missing;
    why = QStringLiteral("Нет доступа к папке ключа %1").arg(folder);
    return KeyRead::Refused;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    why = QStringLiteral("%1 — не папка пользователя игры (это файл или папка другого пользователя): "
                         "ключ в ней не используется").arg(folder);
    return KeyRead::Refused;
  }
  if (OthersMayAccess(st) && ::chmod(QFile::encodeName(folder).constData(), 0700) != 0) {
    why = QStringLiteral("Нет прав закрыть папку ключа %1 от других пользователей").arg(folder);
    return KeyRead::Refused;
  }
  return KeyRead::Read;
}

// Reads the key without ever blocking (a FIFO or device in its place is refused, not waited on)
// and without following a link; only a regular file of this user's serves, closed to others.
KeyRead ReadKey(Wiped& key, QString& why) {
  const QString path = SecretKeyPath();
  const KeyRead folder = CheckKeyFolder(QFileInfo(path).absolutePath(), why);
  if (folder != KeyRead::Read) return folder;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return KeyRead::Missing;
    why = errno == ELOOP
              ? QStringLiteral("Файл ключа %1 — ссылка, а не обычный файл: ключ не используется").arg(path)
              : QStringLiteral("Нет доступа к файлу ключа %1 (проверьте права на файл)").arg(path);
    return KeyRead::Refused;
  }
  struct stat st {};
  KeyRead result = KeyRead::Read;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = QStringLiteral("Файл ключа %1 — не обычный файл: ключ не используется").arg(path);
    result = KeyRead::Refused;
  } else if (st.st_uid != ::geteuid()) {
    why = QStringLiteral("Файл ключа %1 принадлежит другому пользователю: ключ не используется").arg(path);
    result = KeyRead::Refused;
  } else if (OthersMayAccess(st) && ::fchmod(fd, 0600) != 0) {
    why = QStringLiteral("Нет прав закрыть файл ключа %1 от других пользователей").arg(path);
    result = KeyRead::Refused;
  } else {
    key.bytes.resize(kKeyBytes + 1);
    qsizetype got = 0;
    while (got < key.bytes.size()) {
      const ssize_t n = ::read(fd, key.bytes.data() + got, static_cast<size_t>(key.bytes.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    key.bytes.resize(got);
    if (got != static_cast<qsizetype>(kKeyBytes)) {
      why = QStringLiteral("Файл ключа повреждён: %1").arg(path);
      result = KeyRead::Damaged;
    }
  }
  ::close(fd);
  return result;
}

// Makes each missing folder of path, closed to other users as it is made.
bool MakeFolders(const QString& folder) {
  const QStringList parts = QDir::cleanPath(folder).split(QLatin1Char('/'));
  QString path;
  for (const QString& part : parts) {
    path += part.isEmpty() && path.isEmpty() ? QStringLiteral("/") : part + QLatin1Char('/');
    if (part.isEmpty()) continue;
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the key file if it is not there: a temporary file (0600) is filled and then linked to the
// key's name, so the key appears whole or not at all, and of two programs making it at once the
// first one's key wins.
void CreateKey() {
  const QString path = SecretKeyPath();
  const QString folder = QFileInfo(path).absolutePath();
  if (!MakeFolders(folder))
    throw Exception(QStringLiteral("Не удалось создать папку для ключа: %1").arg(folder));
  QString why;
  if (CheckKeyFolder(folder, why) != KeyRead::Read) throw Exception(why);

  Wiped key;
  key.bytes.resize(kKeyBytes);
  crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.bytes.data()));
  QByteArray temp = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw Exception(QStringLiteral("Не удалось записать ключ: %1").arg(path));
  const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, key.bytes.constData(), kKeyBytes) &&
                       ::fsync(fd) == 0;
  ::close(fd);
  const bool linked = written && (::link(temp.constData(), QFile::encodeName(path).constData()) == 0 ||
                                  errno == EEXIST);
  ::unlink(temp.constData());
  if (!linked) throw Exception(QStringLiteral("Не удалось записать ключ: %1").arg(path));
}

}  // namespace

QString SecretKeyPath() { return ConfigFolder() + QStringLiteral("/varnovik/secret.key"); }

QString ProtectSecret(const QString& secret) {
  if (secret.isEmpty()) return QString();
  if (!SodiumReady()) throw Exception(QStringLiteral("Не удалось запустить шифрование"));
  Wiped key;
  QString why;
  KeyRead read = ReadKey(key, why);
  if (read == KeyRead::Missing) {
    CreateKey();
    read = ReadKey(key, why);
  }
  if (read != KeyRead::Read)
    throw Exception(why.isEmpty() ? QStringLiteral("Не удалось прочитать ключ: %1").arg(SecretKeyPath()) : why);
  Wiped plain{secret.toUtf8()};
  QByteArray box(static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) +
                     plain.bytes.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(box.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.bytes.constData()),
                        static_cast<unsigned long long>(plain.bytes.size()), nonce,
                        reinterpret_cast<const unsigned char*>(key.bytes.constData()));
  return kPrefix + QString::fromLatin1(box.toBase64());
}

bool UnprotectSecret(const QString& stored, QString& secret) {
  secret.clear();
  if (!stored.startsWith(kPrefix)) {
    secret = stored;
    return true;
  }
  if (!SodiumReady()) return false;
  const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  const QByteArray& box = *decoded;
  const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  if (!decoded || box.size() < overhead) return false;
  Wiped key;
  QString why;
  if (ReadKey(key, why) != KeyRead::Read) return false;
  Wiped plain;
  plain.bytes.resize(box.size() - overhead);
  const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.bytes.data()),
                                 nonce + crypto_secretbox_NONCEBYTES,
                                 static_cast<unsigned long long>(box.size()) - crypto_secretbox_NONCEBYTES,
                                 nonce, reinterpret_cast<const unsigned char*>(key.bytes.constData())) != 0)
    return false;
  // QString::fromUtf8 would drop a leading U+FEFF, and the token would not read back as saved.
  secret = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(plain.bytes);
  return true;
}
