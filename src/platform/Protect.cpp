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

bool ReadKey(Wiped& key) {
  QFile file(SecretKeyPath());
  if (!file.open(QIODevice::ReadOnly)) return false;
  key.bytes = file.read(kKeyBytes + 1);
  return key.bytes.size() == static_cast<qsizetype>(kKeyBytes);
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
  if (!QDir().mkpath(folder))
    throw Exception(QStringLiteral("Не удалось создать папку для ключа: %1").arg(folder));
  ::chmod(QFile::encodeName(folder).constData(), 0700);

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
  if (!ReadKey(key)) {
    if (QFileInfo::exists(SecretKeyPath()))
      throw Exception(QStringLiteral("Файл ключа повреждён: %1").arg(SecretKeyPath()));
    CreateKey();
    if (!ReadKey(key)) throw Exception(QStringLiteral("Не удалось прочитать ключ: %1").arg(SecretKeyPath()));
  }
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
  if (!ReadKey(key)) return false;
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
