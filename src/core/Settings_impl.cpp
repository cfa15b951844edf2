#include "core/Settings_impl.h"

#include "core/Audio.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/IniFiles.h"
#include "platform/Protect.h"
#include "platform/SysUtils.h"

namespace {

TSettings* settings = nullptr;

const QString kFileName = QStringLiteral(".\\settings.cfg");
const QString kGlobal = QStringLiteral("Global");
const QString kPlayers = QStringLiteral("Players");
const QString kBases = QStringLiteral("Bases");
const QString kDefaultPlayerName = QStringLiteral("PlayerName");
const QString kDefaultTwitchServer = QStringLiteral("irc.chat.twitch.tv:6697");

QString Numbered(const char* key, int n) { return QLatin1String(key) + QString::number(n); }

}  // namespace

TSettings::TSettings() : BaseNames(std::make_unique<TStringList>()) { PlayerType.fill(0); }

TSettings::~TSettings() {
  if (settings == this) settings = nullptr;
}

TSettings* TSettings::Instance() {
  if (!settings) settings = new TSettings;
  return settings;
}

bool TSettings::Load(const QString& fileName) {
  const TMemIniFile ini(fileName);
  FullScreen = ini.ReadBool(kGlobal, "FullScreen", false);
  Width = ini.ReadInteger(kGlobal, "Width", 1024);
  Height = ini.ReadInteger(kGlobal, "Height", 1024);
  Left = ini.ReadInteger(kGlobal, "Left", 0);
  Top = ini.ReadInteger(kGlobal, "Top", 0);
  Sound = ini.ReadBool(kGlobal, "Sound", false);
  SoundVolume = ini.ReadInteger(kGlobal, "SoundVolume", 100);
  AudioSetEffectsVolume(static_cast<float>(SoundVolume / 100.0));
  Music = ini.ReadBool(kGlobal, "Music", false);
  MusicVolume = ini.ReadInteger(kGlobal, "MusicVolume", 100);
  AudioSetMusicVolume(static_cast<float>(MusicVolume / 100.0));
  HostMode = ini.ReadBool(kGlobal, "HostMode", false);
  twitchMechanismEnabled = ini.ReadBool(kGlobal, "twitchMechanismEnabled", false);
  twitchInteractiveEnabled = ini.ReadBool(kGlobal, "twitchInteractiveEnabled", false);
  TwitchNickName = ini.ReadString(kGlobal, "TwitchNickName", QString());
  // A protected value that cannot be opened (another user's key, damaged) reads as no token but
  // is kept for the next save.
  const QString storedToken = ini.ReadString(kGlobal, "TwitchOAuth", QString());
  unopenedToken_ = UnprotectSecret(storedToken, TwitchOAuth) ? QString() : storedToken;
  TwitchIrc = ini.ReadString(kGlobal, "TwitchIrc", QString());
  TwitchServer = ini.ReadString(kGlobal, "TwitchServer", kDefaultTwitchServer);
  MinWidth = 1280;
  MinHeight = 720;
  for (int i = 1; i <= 5; ++i) {
    PlayerName[i - 1] = ini.ReadString(kPlayers, Numbered("Player", i), kDefaultPlayerName);
    PlayerType[i - 1] = ini.ReadInteger(kPlayers, Numbered("PlayerType", i), 0);
  }
  LastBase = ini.ReadString(kGlobal, "LastBase", QString());
  if (LastBase.isEmpty()) {
    if (!FileExists(QStringLiteral("base\\main.dat"))) {
      MessageBox(QStringLiteral("Ошибка загрузки последней базы вопросов\nПопытка загрузить "
                                "base\\main.dat также провалилась - файла не существует."),
                 QStringLiteral("Критическая ошибка"), MB_OK | MB_ICONERROR);
      if (Application) Application->Terminate();
      return false;
    }
    LastBase = QStringLiteral("main.dat");
  }
  Bases.clear();
  BaseNames = std::make_unique<TStringList>();
  for (int n = 0;; ++n) {
    const QString name = ini.ReadString(kBases, Numbered("basename", n), QString());
    const QString file = ini.ReadString(kBases, Numbered("base", n), QString());
    if (name.isEmpty() || file.isEmpty()) break;
    Bases[name] = file;  // of two pairs with one name the later file wins
    BaseNames->Add(name);
  }
  return true;
}

QString TSettings::ProtectedToken() {
  if (TwitchOAuth.isEmpty() && !unopenedToken_.isEmpty()) return unopenedToken_;
  const QString form = ProtectSecret(TwitchOAuth);
  unopenedToken_.clear();  // a new token replaces the one that could not be opened
  return form;
}

void TSettings::Save() {
  // Protect the token first: if that fails, nothing is written and the old file stays whole.
  const QString protectedToken = ProtectedToken();
  TMemIniFile ini(kFileName);
  ini.WriteBool(kGlobal, "FullScreen", FullScreen);
  ini.WriteInteger(kGlobal, "Width", Width);
  ini.WriteInteger(kGlobal, "Height", Height);
  ini.WriteInteger(kGlobal, "Left", Left);
  ini.WriteInteger(kGlobal, "Top", Top);
  ini.WriteBool(kGlobal, "Sound", Sound);
  ini.WriteInteger(kGlobal, "SoundVolume", SoundVolume);
  ini.WriteBool(kGlobal, "Music", Music);
  ini.WriteInteger(kGlobal, "MusicVolume", MusicVolume);
  ini.WriteBool(kGlobal, "HostMode", HostMode);
  ini.WriteBool(kGlobal, "twitchMechanismEnabled", twitchMechanismEnabled);
  ini.WriteBool(kGlobal, "twitchInteractiveEnabled", twitchInteractiveEnabled);
  ini.WriteString(kGlobal, "LastBase", LastBase);
  ini.WriteString(kGlobal, "TwitchNickName", TwitchNickName);
  ini.WriteString(kGlobal, "TwitchOAuth", protectedToken);
  ini.WriteString(kGlobal, "TwitchIrc", TwitchIrc);
  ini.WriteString(kGlobal, "TwitchServer", TwitchServer);
  for (int i = 1; i <= 5; ++i) {
    ini.WriteString(kPlayers, Numbered("Player", i), PlayerName[i - 1]);
    ini.WriteInteger(kPlayers, Numbered("PlayerType", i), PlayerType[i - 1]);
  }
  // Renumbered from 0 in display-name order. An entry with an empty name or file name would end
  // the list at the next load and hide the entries after it, so it is left out.
  int n = 0;
  for (const auto& [name, file] : Bases) {
    const QString fileName = ExtractFileName(file);
    if (name.isEmpty() || fileName.isEmpty()) continue;
    ini.WriteString(kBases, Numbered("basename", n), name);
    ini.WriteString(kBases, Numbered("base", n), fileName);
    ++n;
  }
  // One write of the whole file: a failure leaves the old file as it was.
  ini.UpdateFile();
}
