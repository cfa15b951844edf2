// The access token at rest: protected form, key file, and values that cannot be opened.
#include "platform/Exception.h"
#include "platform/Protect.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/stat.h>

namespace {

const QString kToken = "oauth:s3cr3tt0k3nvalue";

class ProtectTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1);
  }
  QTemporaryDir dir_;
};

int Mode(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return st.st_mode & 0777;
}

TEST_F(ProtectTest, RoundTripWithPrivateKeyFile) {
  EXPECT_EQ(SecretKeyPath(), dir_.path() + "/varnovik/secret.key");
  EXPECT_FALSE(QFile::exists(SecretKeyPath()));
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
  EXPECT_TRUE(UnprotectSecret(kToken, back));  // from an older file
  EXPECT_EQ(back, kToken);
  EXPECT_TRUE(UnprotectSecret("", back));
  EXPECT_EQ(back, "");
  EXPECT_EQ(ProtectSecret(""), "");
  EXPECT_FALSE(QFile::exists(SecretKeyPath()));  // nothing to keep, no key made
}

TEST_F(ProtectTest, ValuesThatCannotBeOpenedGiveEmptyAndPrintNothing) {
  const QString stored = ProtectSecret(kToken);
  QByteArray raw = QByteArray::fromBase64(stored.mid(10).toLatin1());
  raw[raw.size() - 1] = static_cast<char>(raw[raw.size() - 1] ^ 1);
  const QString tampered = "protected:" + QString::fromLatin1(raw.toBase64());

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const QString& bad : {tampered, QString("protected:"), QString("protected:***"),
                             QString("protected:AAAA"), stored.left(stored.size() - 8)}) {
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

}  // namespace
