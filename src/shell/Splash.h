#pragma once
// The loading screen: fades in, checks the required files, loads pictures, sounds and settings
// behind a status line and a progress bar, then hands over to the main menu. It is the
// application's main window for the whole run and is only ever hidden.
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <QString>
#include <QStringList>

class TSplashForm : public TForm {
public:
  explicit TSplashForm(TComponent* Owner);

  TImage* imgMainBG;
  TImage* imgSplash;  // destroyed at the hand-over to the menu
  TLabel* lblLoadState;
  TLabel* lblVersion;
  TProgressBar* PBLoad;
  TTimer* tmrOpenSplash;
  TTimer* tmrSplash;

  void FormShow(TObject* Sender);
  void tmrOpenSplashTimer(TObject* Sender);
  void tmrSplashTimer(TObject* Sender);

  void LoadGame();
  // Checks every required file; when some are missing it writes "nonExistent.txt", shows the
  // error dialog, asks the application to end and returns false.
  bool CheckResources();
  void CheckResourceFile(const QString& path);
  void SetLoadState(const QString& text);

private:
  // Moves the bar one step and paints the screen now: loading blocks the message loop, so these
  // are the only paints the user sees meanwhile.
  void StepBar();
  QString paintedLoadState_;  // the status text the screen shows
  // Ticks of the hand-over timer so far: the menu comes at the second. The window's own count, so
  // a loading screen made again in the same process waits its first tick as the first one did.
  int handOverTicks_ = 0;
};

extern TSplashForm* SplashForm;

// The 127 files the game cannot start without, in checking order, named as the game names them.
QStringList RequiredResourceFiles();

// The text of the dialog shown when required files are missing.
extern const QString kMissingFilesMessage;
// The text of the dialog shown when a file cannot be read or decoded while loading; %1 is the
// error, which names the file.
extern const QString kLoadFailedMessage;
