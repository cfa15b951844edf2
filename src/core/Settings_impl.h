#pragma once
#include "platform/Classes.h"

#include <QString>
#include <boost/array.hpp>
#include <cstdint>
#include <map>
#include <memory>

// The one settings object of the program and its file ".\settings.cfg".
// Read directly by every part of the game; written back only when the settings dialog is confirmed.
class TSettings {
public:
  // The single object, created on the first call. It is deleted once, by the main menu's close
  // handler; a call after that creates a fresh one instead of handing out a dangling pointer.
  static TSettings* Instance();
  ~TSettings();
  TSettings(const TSettings&) = delete;
  TSettings& operator=(const TSettings&) = delete;

  // Fills the object from an ini file and passes both stored volumes to the sound groups. When no
  // question base is stored and "base\main.dat" does not exist either, it shows the fatal message
  // box, asks the application to terminate and returns false without reading further.
  bool Load(const QString& fileName);
  // Writes the object to ".\settings.cfg" (the token in its protected form) in one atomic write.
  // Raises the ini file's EIniFileException when the file cannot be written, or an Exception when
  // the token cannot be protected; either way the file stays as it was.
  void Save();

  boost::array<QString, 5> PlayerName;  // players 1 to 5 at 0 to 4
  boost::array<int32_t, 5> PlayerType;  // 0 human, 1 to 5 the computer levels
  bool FullScreen = false;
  int32_t Width = 1024;
  int32_t Height = 1024;
  int32_t Top = 0;
  int32_t Left = 0;
  int32_t MinWidth = 1280;  // not stored
  int32_t MinHeight = 720;  // not stored
  bool Sound = false;
  int32_t SoundVolume = 100;  // percent
  bool Music = false;
  int32_t MusicVolume = 100;  // percent
  bool HostMode = false;
  bool twitchMechanismEnabled = false;
  bool twitchInteractiveEnabled = false;
  QString TwitchNickName;
  QString TwitchOAuth;  // the chat access token: never shown, printed or logged
  QString TwitchIrc;
  // The chat service's IRC server: "host:port" or "ircs://host:port" over TLS, "irc://host:port"
  // over plain TCP (for a server on this machine).
  QString TwitchServer;
  // Display names of the question bases in file order (a name read twice is listed twice).
  std::unique_ptr<TStringList> BaseNames;
  // Display name to file name inside "base\", ordered by UTF-16 code units.
  std::map<QString, QString> Bases;
  QString LastBase;  // file name of the current base inside "base\"

private:
  TSettings();
  // The token's form for the file. A stored token that this user's key could not open (a restored
  // file, another user's key) is written back unchanged while no new token is given, so a later
  // return of the right key finds it again.
  QString ProtectedToken();
  QString unopenedToken_;  // that stored form, or empty
};
