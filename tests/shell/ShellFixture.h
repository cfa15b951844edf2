#pragma once
// The program as its entry routine builds it, on the harness: a copy of the generated game folder,
// the seven windows in their order, the message loop's first step (the loading screen shown), and
// virtual time to run the loading sequence. Each test ends as the program does (ShutDownGame), so
// the next one in the same process reads its pictures and sounds again, as a new start does.
#include "support/Harness.h"

#include "core/Audio.h"
#include "core/Settings_impl.h"
#include "game/MainForm.h"
#include "shell/About.h"
#include "shell/EntryRoutine.h"
#include "shell/MainMenu.h"
#include "shell/Splash.h"
#include "shell/fSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

namespace vqtest {

class ShellTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The token's key goes to the test's folder, not to the user's own config.
    setenv("XDG_CONFIG_HOME", QFile::encodeName(WorkDir() + QStringLiteral("/config")).constData(), 1);
    ASSERT_TRUE(CopyGameFolder()) << "the game folder was not generated";
  }

  // What the loading screen loaded (pictures, sounds, the base a game read) stays with the modules
  // until the program's end releases it; without that end the next test's loading would find it
  // loaded and never read its own, damaged or missing, files. The end also closes the sound
  // output; later tests in the process load and play on the silent output, where every call works.
  void TearDown() override {
    ShutDownGame();
    GuiTest::TearDown();
  }

  // Creates the windows and shows the loading screen, as the entry routine does.
  void StartProgram() {
    Application->SetTitle(QStringLiteral("Варновик"));
    CreateGameWindows();
    Application->Run();
  }

  // Starts the program and waits for the menu.
  void StartToMenu() {
    StartProgram();
    ASSERT_TRUE(RunUntil([] { return MenuForm->Visible(); }, 5000)) << "the menu was not shown";
    Dialogs().ClearRecords();
  }

  // Writes settings.cfg in the working folder.
  void WriteSettings(const QString& text) {
    QFile f(QDir(WorkDir()).filePath(QStringLiteral("settings.cfg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }

  // The build's step that gives a game folder without settings its first ones
  // (tools/CopyIfMissing.cmake with assets/settings.cfg), run on the working folder; true when it
  // ran and ended with status 0.
  bool RunSettingsStep() const {
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    if (cmake.isEmpty()) return false;
    QProcess step;
    step.start(cmake, {QStringLiteral("-DSOURCE=" VQ_SOURCE_DIR "/assets/settings.cfg"),
                       QStringLiteral("-DTARGET=") + QDir(WorkDir()).filePath(QStringLiteral("settings.cfg")),
                       QStringLiteral("-P"), QStringLiteral(VQ_SOURCE_DIR "/tools/CopyIfMissing.cmake")});
    return step.waitForFinished(60000) && step.exitStatus() == QProcess::NormalExit && step.exitCode() == 0;
  }

  TSettings* S() const { return TSettings::Instance(); }

  // A file of the working folder as it lies on disk; empty when it cannot be read.
  QByteArray Bytes(const QString& name) const {
    QFile f(QDir(WorkDir()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QString ReadFile(const QString& name) const { return QString::fromUtf8(Bytes(name)); }

  bool FileIn(const QString& name) const { return QFileInfo::exists(QDir(WorkDir()).filePath(name)); }

  void RemoveFile(const QString& name) { ASSERT_TRUE(QFile::remove(QDir(WorkDir()).filePath(name))) << name.toStdString(); }
};

}  // namespace vqtest
