/*
 * Holds the program's start and end. RunGame initialises the application, creates the windows in a
 * fixed order and runs the message loop, showing anything that escapes. ShutDownGame then destroys
 * the windows, empties the sound lists, releases the picture cache and the question base, and ends
 * the background threads.
 */
#include "shell/EntryRoutine.h"

#include "core/Audio.h"
#include "core/Base.h"
#include "core/Gfxcache.h"
#include "game/MainForm.h"
#include "host/uHostModeNew.h"
#include "host/uTVScreen.h"
#include "platform/Exception.h"
#include "platform/Forms.h"
#include "platform/SoundOut.h"
#include "shell/About.h"
#include "shell/MainMenu.h"
#include "shell/Splash.h"
#include "shell/fSettings.h"

#include <QThreadPool>
#include <malloc.h>

// 1 << 20 is 1 048 576 bytes; setting the threshold explicitly also stops glibc from adjusting it
// by itself.
void KeepBigBlocksMapped() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

void CreateGameWindows() {
  Application->CreateForm(SplashForm);
  Application->CreateForm(MenuForm);
  Application->CreateForm(SettingsForm);
  Application->CreateForm(AboutForm);
  Application->CreateForm(F);
  Application->CreateForm(fHostModeNew);
  Application->CreateForm(fTVScreen);
}

int RunGame() {
  try {
    Application->Initialize();
    Application->SetTitle(QStringLiteral("Варновик"));
    CreateGameWindows();
    Application->Run();
  } catch (const Exception& e) {
    Application->ShowException(e);
  } catch (...) {
    // Anything else is shown as the platform's exception with no text.
    try {
      // Throwing and catching at once turns an unknown exception into the platform's Exception
      // type, which is what ShowException takes.
      throw Exception(QString());
    } catch (const Exception& e) {
      Application->ShowException(e);
    }
  }
  return 0;
}

void ShutDownGame() {
  Application->DestroyComponents();
  musicSounds.clear();
  effectSounds.clear();
  GfxCache::ReleaseInstance();
  TarvexBase::ReleaseInstance();
  EndBackgroundThreads();
}

void EndBackgroundThreads() {
  SoundClose();
  // Qt's pool threads stay for half a minute after their last work; this ends them now.
  QThreadPool::globalInstance()->waitForDone();
}
