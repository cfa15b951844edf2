#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::unique_ptr<QTemporaryDir> dir;
  const QString shm = QStringLiteral("/dev/shm");
  const QString base = QDir(shm).exists() ? shm : QDir::tempPath();
  dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/vqfuzz-XXXXXX"));
  if (!dir->isValid()) std::abort();
  qputenv("XDG_CONFIG_HOME", dir->path().toUtf8() + "/config");
  qputenv("ALSOFT_DRIVERS", "null");
  vqtest::EnsureApp();
  SetDialogHost(std::make_unique<vqtest::ScriptedDialogs>());
  SetTimeService(std::make_unique<VirtualTimeService>());  // no input sees the clock move
  QDir::setCurrent(dir->path());
  QDir().mkpath(QStringLiteral("base"));
  QFile main(QStringLiteral("base/main.dat"));
  if (!main.open(QIODevice::WriteOnly)) std::abort();
  return 0;
}
