#include "shell/Splash.h"

#include "assetgen/GameResources.h"
#include "core/Audio.h"
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "platform/Classes.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/SysUtils.h"
#include "shell/MainMenu.h"
#include "shell/ShellDesign.h"

#include <QSaveFile>
#include <memory>
#include <new>

TSplashForm* SplashForm = nullptr;

const QString kMissingFilesMessage = QStringLiteral(
    "ЕГГОГ! Некоторых файлов, необходимых для запуска игры, нет на своих местах.\n"
    "Подробности в файле nonExistent.txt");

const QString kLoadFailedMessage = QStringLiteral(
    "ЕГГОГ! Не удалось загрузить файл, необходимый для запуска игры:\n%1");

namespace {

// The paths of the check that found no file, in checking order; alive only during the check.
std::unique_ptr<TStringList> missingFiles;

constexpr int kBarMaximum = 133;
constexpr int kFadeStep = 15;

// One path per line, each ended by CR LF, as the report has always been read on the desktop.
void WriteReport(const TStringList& lines, const QString& fileName) {
  QString text;
  for (int i = 0; i < lines.Count(); ++i) text += lines[i] + QStringLiteral("\r\n");
  const QByteArray bytes = text.toUtf8();
  QSaveFile file(ResolvePath(fileName));
  if (!WriteWhole(file, bytes))
    throw EFileError(QStringLiteral("Не удаётся создать файл \"%1\"").arg(ResolvePath(fileName)));
}

}  // namespace

QStringList RequiredResourceFiles() {
  QStringList paths;
  paths << QStringLiteral("base\\main.dat");
  for (int i = 0; i <= 20; ++i) paths << QStringLiteral("data\\%1sec.png").arg(i);
  for (int j = 0; j <= 11; ++j) paths << QStringLiteral("data\\рычаг_%1.png").arg(j);
  for (int k = 1; k <= 56; ++k) paths << QStringLiteral("data\\pulse\\pulse_%1.png").arg(k);
  for (int n = 1; n <= 4; ++n) paths << QStringLiteral("data\\splash-%1.png").arg(n);
  for (const char* name : {"final.png", "red.png", "base.png", "blue.png", "white.png", "black.png",
                           "place.png", "place_red_zero.png", "menu_bg.jpg"})
    paths << QStringLiteral("data\\") + QLatin1String(name);
  paths << QStringLiteral("sounds\\question_clear.ogg");
  for (const char* name : {"20sec", "bg2", "bg3", "bg4", "chosen", "closing", "endround", "fall",
                           "fall_with_host", "false", "final", "intro_Take_2", "intro", "mexclose",
                           "mexopen", "money", "openhole", "openround", "players", "question",
                           "round", "safe", "true"})
    paths << QStringLiteral("sounds\\vq_%1.ogg").arg(QLatin1String(name));
  return paths;
}

TSplashForm::TSplashForm(TComponent* Owner) : TForm(Owner) {
  InitGameResources();
  SetName(QStringLiteral("SplashForm"));
  SetBorderStyle(bsNone);
  SetClientWidth(800);
  SetClientHeight(600);
  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  SetColor(0x080808);
  SetPosition(poScreenCenter);
  SetDoubleBuffered(true);

  imgMainBG = shell::Place(new TImage(this), this, "imgMainBG", 0, 0, 800, 600);
  shell::LoadStored(imgMainBG, "TSplashForm", "jpg");

  // Bottom strip, from the edge up: the bar, then the status line.
  PBLoad = shell::Place(new TProgressBar(this), this, "PBLoad", 0, 592, 800, 8);
  PBLoad->SetAlign(alBottom);
  PBLoad->SetBorderWidth(1);
  PBLoad->SetMax(kBarMaximum);
  PBLoad->SetStep(1);
  PBLoad->SetState(pbsError);

  lblLoadState = shell::Place(new TLabel(this), this, "lblLoadState", 3, 575, 794, 14);
  lblLoadState->SetAlignWithMargins(true);
  lblLoadState->SetAlign(alBottom);
  lblLoadState->SetAlignment(taRightJustify);
  lblLoadState->SetTransparent(false);
  lblLoadState->SetColor(clBlack);
  shell::SetDesignFont(lblLoadState, "Tahoma", 11, clWhite, shell::DEFAULT_CHARSET);

  imgSplash = shell::Place(new TImage(this), this, "imgSplash", 0, 0, 800, 572);
  imgSplash->SetAlign(alClient);
  imgSplash->SetCenter(true);
  imgSplash->SetTransparent(true);
  shell::LoadStored(imgSplash, "TSplashForm", "png");

  lblVersion = shell::Place(new TLabel(this), this, "lblVersion", 8, 570, 40, 16);
  lblVersion->SetTransparent(true);
  shell::SetDesignFont(lblVersion, "Tahoma", 13, clSilver, shell::RUSSIAN_CHARSET);

  tmrOpenSplash = new TTimer(this);
  tmrOpenSplash->SetName(QStringLiteral("tmrOpenSplash"));
  tmrOpenSplash->SetInterval(1);
  tmrOpenSplash->OnTimer = [this](TObject* s) { tmrOpenSplashTimer(s); };
  tmrOpenSplash->SetEnabled(true);

  tmrSplash = new TTimer(this);
  tmrSplash->SetName(QStringLiteral("tmrSplash"));
  tmrSplash->SetEnabled(false);
  tmrSplash->SetInterval(100);
  tmrSplash->OnTimer = [this](TObject* s) { tmrSplashTimer(s); };

  OnShow = [this](TObject* s) { FormShow(s); };
}

void TSplashForm::FormShow(TObject*) { lblVersion->SetCaption(QStringLiteral("v1.5")); }

void TSplashForm::tmrOpenSplashTimer(TObject*) {
  SetAlphaBlendValue(AlphaBlendValue() + kFadeStep);
  if (AlphaBlendValue() == 255) {
    tmrOpenSplash->SetEnabled(false);
    LoadGame();
  }
}

void TSplashForm::StepBar() {
  PBLoad->SetPosition(PBLoad->Position() + 1);
  PBLoad->Repaint();
  // Nothing but the bar changes between two status texts; painting the whole screen at each of
  // the 131 steps would only slow the loading down.
  if (lblLoadState->Caption() != paintedLoadState_) {
    Repaint();
    paintedLoadState_ = lblLoadState->Caption();
  }
}

void TSplashForm::SetLoadState(const QString& text) { lblLoadState->SetCaption(text); }

void TSplashForm::LoadGame() {
  PBLoad->SetMax(kBarMaximum);
  SetLoadState(QStringLiteral("Проверка ресурсов игры…"));
  if (!CheckResources()) return;

  // The check does not cover every file read below, and a file that is there may still be
  // broken: such a file ends the program after its message, as a missing one does, instead of
  // leaving the loading screen up with nothing more to come.
  try {
    StepBar();
    SetLoadState(QStringLiteral("Загрузка графики…"));
    GfxCache::Instance();

    StepBar();
    SetLoadState(QStringLiteral("Загрузка аудио…"));
    AudioLoadSounds(Application);

    StepBar();
    SetLoadState(QStringLiteral("Загрузка настроек игры…"));
    if (!TSettings::Instance()->Load(QStringLiteral(".\\settings.cfg"))) return;
  } catch (const std::exception& e) {
    const auto* ours = dynamic_cast<const Exception*>(&e);
    const QString why = ours ? ours->Message()
                        : dynamic_cast<const std::bad_alloc*>(&e) ? QStringLiteral("не хватает памяти")
                                                                   : QStringLiteral("внутренняя ошибка программы");
    MessageDlg(kLoadFailedMessage.arg(why), TMsgDlgType::mtError, mbOK);
    Application->Terminate();
    return;
  }

  StepBar();
  SetLoadState(QStringLiteral("Загрузка завершена!"));
  tmrSplash->SetEnabled(true);
}

void TSplashForm::CheckResourceFile(const QString& path) {
  StepBar();
  if (!FileExists(path)) missingFiles->Add(path);
}

bool TSplashForm::CheckResources() {
  missingFiles = std::make_unique<TStringList>();
  for (const QString& path : RequiredResourceFiles()) CheckResourceFile(path);
  const bool complete = missingFiles->Count() == 0;
  if (!complete) {
    // The dialog and the end of the program come even when the report cannot be written (a
    // read-only folder): the game must not go on without its files.
    try {
      WriteReport(*missingFiles, QStringLiteral("nonExistent.txt"));
    } catch (const std::exception& e) {
      Application->HandleException(e);
    }
    MessageDlg(kMissingFilesMessage, TMsgDlgType::mtError, mbOK);
    Application->Terminate();
  }
  missingFiles.reset();
  return complete;
}

void TSplashForm::tmrSplashTimer(TObject*) {
  if (handOverTicks_++ == 0) return;
  tmrSplash->SetEnabled(false);
  MenuForm->Show();
  delete imgSplash;
  imgSplash = nullptr;
  Hide();
}
