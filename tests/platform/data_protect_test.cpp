// The access token at rest: protected form, key file, and values that cannot be opened.
#include "platform/Exception.h"
#include "platform/Protect.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The token contains "s3cr3t", which later checks look for to prove the plain text shows up
// neither in the stored form nor in error messages.
const QString kToken = "oauth:s3cr3tt0k3nvalue";

class ProtectTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Pointing XDG_CONFIG_HOME at the fresh temporary folder puts SecretKeyPath under it, so each
    // test starts with no key file.
    setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1);
  }
  QTemporaryDir dir_;
};

// Returns only the permission bits, for example 0600 for a private file, or -1 when stat fails;
// stat follows symlinks.
int Mode(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return st.st_mode & 0777;
}

TEST_F(ProtectTest, RoundTripWithPrivateKeyFile) {
  EXPECT_EQ(SecretKeyPath(), dir_.path() + "/varnovik/secret.key");
  EXPECT_FALSE(QFile::exists(SecretKeyPath()));
  // The first ProtectSecret creates the key: 32 bytes in a 0600 file inside a 0700 folder.
  const QString stored = ProtectSecret(kToken);
  EXPECT_TRUE(stored.startsWith("protected:"));
  EXPECT_FALSE(stored.contains("s3cr3t"));
  EXPECT_EQ(QFileInfo(SecretKeyPath()).size(), 32);
  EXPECT_EQ(Mode(SecretKeyPath()), 0600);
  EXPECT_EQ(Mode(dir_.path() + "/varnovik"), 0700);

  QString back;
  EXPECT_TRUE(UnprotectSecret(stored, back));
  EXPECT_EQ(back, kToken);
  // A fresh nonce each time; the same key.
  const QString again = ProtectSecret(kToken);
  EXPECT_NE(again, stored);
  EXPECT_TRUE(UnprotectSecret(again, back));
  EXPECT_EQ(back, kToken);
  EXPECT_TRUE(UnprotectSecret(ProtectSecret("токен"), back));
  EXPECT_EQ(back, "токен");
}

TEST_F(ProtectTest, PlainAndEmptyValues) {
  QString back = "x";
  // A value without the "protected:" prefix is accepted and returned unchanged.
  EXPECT_TRUE(UnprotectSecret(kToken, back));  // from an older file
  EXPECT_EQ(back, kToken);
  EXPECT_TRUE(UnprotectSecret("", back));
  EXPECT_EQ(back, "");
  // An empty value is stored as empty, so no key is needed.
  EXPECT_EQ(ProtectSecret(""), "");
  EXPECT_FALSE(QFile::exists(SecretKeyPath()));  // nothing to keep, no key made
}

TEST_F(ProtectTest, ValuesThatCannotBeOpenedGiveEmptyAndPrintNothing) {
  const QString stored = ProtectSecret(kToken);
  // mid(10) drops the 10-character "protected:" prefix. Flipping the lowest bit of the last
  // payload byte keeps the Base64 valid while breaking the content.
  QByteArray raw = QByteArray::fromBase64(stored.mid(10).toLatin1());
  raw[raw.size() - 1] = static_cast<char>(raw[raw.size() - 1] ^ 1);
  const QString tampered = "protected:" + QString::fromLatin1(raw.toBase64());

  // Both streams are captured so the test can prove that no failure below prints anything.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const QString& bad : {tampered, QString("protected:"), QString("protected:***"),
                             QString("protected:AAAA"), stored.left(stored.size() - 8)}) {
    // The "x" start value shows that the output is cleared to empty on every failure.
    QString back = "x";
    EXPECT_FALSE(UnprotectSecret(bad, back)) << bad.toStdString();
    EXPECT_EQ(back, "");
  }
  // Key file gone: no new key is made by reading.
  ASSERT_TRUE(QFile::remove(SecretKeyPath()));
  QString back = "x";
  EXPECT_FALSE(UnprotectSecret(stored, back));
  EXPECT_EQ(back, "");
  EXPECT_FALSE(QFile::exists(SecretKeyPath()));
  // Another key (as another user's would be): the old value stays closed.
  const QString other = ProtectSecret(kToken);
  EXPECT_FALSE(UnprotectSecret(stored, back));
  EXPECT_TRUE(UnprotectSecret(other, back));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The key is cut to 5 bytes. Reading must fail and writing must throw, and the short file must
// stay in place with 5 bytes rather than be regenerated.
TEST_F(ProtectTest, DamagedKeyFileIsNotReplaced) {
  const QString stored = ProtectSecret(kToken);
  {
    QFile key(SecretKeyPath());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("short");
  }
  QString back = "x";
  EXPECT_FALSE(UnprotectSecret(stored, back));
  EXPECT_EQ(back, "");
  try {
    ProtectSecret(kToken);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_FALSE(e.Message().contains("s3cr3t"));
  }
  EXPECT_EQ(QFileInfo(SecretKeyPath()).size(), 5);
}

// The message of the error ProtectSecret raises, or empty when it raises none.
QString ProtectError() {
  try {
    ProtectSecret(kToken);
  } catch (const Exception& e) {
    return e.Message();
  }
  return QString();
}

TEST_F(ProtectTest, AKeyThatIsNotARegularFileOfTheUserIsRefusedAndNeverWaitedOn) {
  const QString stored = ProtectSecret(kToken);
  const QByteArray key = QFile::encodeName(SecretKeyPath());
  // The real key's bytes are copied so that in the symlink and foreign-owner cases only the file's
  // type or owner is wrong, not its content.
  const QByteArray saved = [&] {
    QFile f(SecretKeyPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_EQ(saved.size(), 32);
  const QByteArray real = QFile::encodeName(dir_.path() + "/real.key");
  struct Case {
    const char* what;
    std::function<bool()> make;
  };
  const Case cases[] = {
      {"a FIFO", [&] { return ::mkfifo(key.constData(), 0600) == 0; }},
      {"a folder", [&] { return ::mkdir(key.constData(), 0700) == 0; }},
      {"a link to a good key", [&] {
         QFile f(QString::fromLocal8Bit(real));
         // The comma operator closes the file before symlink or chown, so the 32 bytes are on disk
         // first.
         return f.open(QIODevice::WriteOnly) && f.write(saved) == 32 && ::chmod(real.constData(), 0600) == 0 &&
                (f.close(), ::symlink(real.constData(), key.constData()) == 0);
       }},
      {"another user's file", [&] {
         QFile f(SecretKeyPath());
         // Changing a file's owner needs root, so the geteuid check returns false first for other
         // users and that case is skipped.
         return ::geteuid() == 0 && f.open(QIODevice::WriteOnly) && f.write(saved) == 32 &&
                (f.close(), ::chown(key.constData(), 4242, 4242) == 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(key.constData());
    ::rmdir(key.constData());
    // Only the FIFO case must always be possible to create; the others may be skipped.
    if (!c.make()) {
      ASSERT_NE(QByteArray(c.what), "a FIFO");
      continue;  // another user's file needs root to make
    }
    // The timer covers both calls; opening a FIFO could block, and the 2-second limit catches
    // that.
    const auto start = std::chrono::steady_clock::now();
    QString back = "x";
    EXPECT_FALSE(UnprotectSecret(stored, back));
    EXPECT_EQ(back, "");
    const QString why = ProtectError();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(why.contains(SecretKeyPath())) << why.toStdString();
    EXPECT_FALSE(why.contains("повреждён")) << why.toStdString();  // not taken for a damaged key
    // Left as it was found.
    EXPECT_TRUE(QFileInfo(SecretKeyPath()).exists() || QFileInfo(SecretKeyPath()).isSymLink());
  }
}

// First chmod 0 makes the key unreadable, which must give the no-access wording. Then a 33-byte
// key, one byte over 32, must give the damage wording, and neither message may carry the other's.
TEST_F(ProtectTest, PermissionProblemsAndDamageAreToldApart) {
  ProtectSecret(kToken);
  const QByteArray key = QFile::encodeName(SecretKeyPath());
  if (::geteuid() != 0) {  // root reads any file, so only a user meets this
    ASSERT_EQ(::chmod(key.constData(), 0), 0);
    const QString why = ProtectError();
    EXPECT_TRUE(why.contains("Нет доступа")) << why.toStdString();
    EXPECT_FALSE(why.contains("повреждён"));
  }
  ASSERT_TRUE(QFile::remove(SecretKeyPath()));
  {
    QFile f(SecretKeyPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(33, 'k'));
  }
  const QString damaged = ProtectError();
  EXPECT_TRUE(damaged.contains("повреждён")) << damaged.toStdString();
  EXPECT_FALSE(damaged.contains("Нет доступа"));
}

TEST_F(ProtectTest, AKeyOrFolderOthersMayReadIsClosedAgain) {
  const QString stored = ProtectSecret(kToken);
  const QString folder = dir_.path() + "/varnovik";
  ASSERT_EQ(::chmod(QFile::encodeName(SecretKeyPath()).constData(), 0644), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  QString back;
  // Reading with loosened modes still works and also tightens the file back to 0600 and the folder
  // back to 0700.
  EXPECT_TRUE(UnprotectSecret(stored, back));  // still this user's key
  EXPECT_EQ(back, kToken);
  EXPECT_EQ(Mode(SecretKeyPath()), 0600);
  EXPECT_EQ(Mode(folder), 0700);
}

TEST_F(ProtectTest, MissingFoldersOfTheKeyAreMadePrivate) {
  const QString config = dir_.path() + "/home/.config";
  setenv("XDG_CONFIG_HOME", config.toLocal8Bit().constData(), 1);
  const mode_t old = ::umask(0);  // a lax umask must not open the folders
  const QString stored = ProtectSecret(kToken);
  ::umask(old);
  QString back;
  EXPECT_TRUE(UnprotectSecret(stored, back));
  // Each missing ancestor, starting with dir_/home, is created with 0700.
  for (const QString& f : {dir_.path() + "/home", config, config + "/varnovik"})
    EXPECT_EQ(Mode(f), 0700) << f.toStdString();
  EXPECT_EQ(Mode(config + "/varnovik/secret.key"), 0600);
}

}  // namespace
