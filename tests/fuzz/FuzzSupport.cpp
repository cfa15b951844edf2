#include "FuzzSupport.h"

#include "shell/EntryRoutine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// The working folder: VQ_FUZZ_DIR when set (scripts/fuzz makes one for each run and removes it
// afterwards, also after a crash, which skips this program's own clean-up), else a temporary one.
QString WorkingFolder() {
  const QString given = qEnvironmentVariable("VQ_FUZZ_DIR");
  if (!given.isEmpty()) return given;
  static std::unique_ptr<QTemporaryDir> dir;
  const QString shm = QStringLiteral("/dev/shm");
  const QString base = QDir(shm).exists() ? shm : QDir::tempPath();
  dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/vqfuzz-XXXXXX"));
  if (!dir->isValid()) std::abort();
  return dir->path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const QString path = WorkingFolder();
  if (!QDir(path).exists()) std::abort();
  qputenv("XDG_CONFIG_HOME", path.toUtf8() + "/config");
  qputenv("ALSOFT_DRIVERS", "null");
  vqtest::EnsureApp();
  // The run ends with exit(): the threads end first, as at the program's end, so none is still
  // running while the leak checker looks at the process.
  std::atexit(EndBackgroundThreads);
  SetDialogHost(std::make_unique<vqtest::ScriptedDialogs>());
  SetTimeService(std::make_unique<VirtualTimeService>());  // no input sees the clock move
  QDir::setCurrent(path);
  QDir().mkpath(QStringLiteral("base"));
  QFile main(QStringLiteral("base/main.dat"));
  if (!main.open(QIODevice::WriteOnly)) std::abort();
  return 0;
}
