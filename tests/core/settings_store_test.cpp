// The settings store: defaults, value forms, the file layout, the base list and the token at rest.
#include "core/Audio.h"
#include "core/Settings_impl.h"
#include "core/audio_sound_folder.h"
#include "platform/IniFiles.h"
#include "platform/Protect.h"
#include "platform/SoundOut.h"
#include "platform/Exception.h"
#include "platform/data_temp_dir.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstdlib>

namespace {

using testfiles::Put;
using testfiles::Slurp;

// The exact message the fatal-load test expects; it names base\main.dat, the file the loader falls
// back to when the settings store no last base.
const char kFatalText[] = "Ошибка загрузки последней базы вопросов\nПопытка загрузить base\\main.dat "
                          "также провалилась - файла не существует.";

// Each test starts with an empty base/main.dat in its work folder, so the loader's default-base
// check passes unless a test removes that file.
class Settings : public vqtest::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The config home lies inside the test's work folder, so the key that protects the stored
    // token (SecretKeyPath) is created there; the last argument 1 replaces any value already set.
    setenv("XDG_CONFIG_HOME", (WorkDir() + "/config").toLocal8Bit().constData(), 1);
    ASSERT_TRUE(Put("base/main.dat"));
  }
  void TearDown() override {
    // Deleting the singleton makes the next test's Instance() build a fresh object, as
    // InstanceIsSingleUntilDeleted shows.
    delete TSettings::Instance();
    GuiTest::TearDown();
  }
  // The tests write "settings.cfg" but load ".\\settings.cfg"; the tests that read values back
  // show that the backslash form finds the same file.
  void PutSettings(const QByteArray& text) { ASSERT_TRUE(Put("settings.cfg", text)); }
  TSettings& Loaded() {
    TSettings& s = *TSettings::Instance();
    // EXPECT rather than ASSERT, so a failed load still returns the object and the later checks
    // report what was read.
    EXPECT_TRUE(s.Load(".\\settings.cfg"));
    return s;
  }
  // Names keeps BaseNames in the order the loader read them; Map walks Bases in key order, so
  // duplicates collapse there and sorting shows, e.g. "Folder" before "Общая".
  QString Names(const TSettings& s) {
    QStringList names;
    for (int i = 0; i < s.BaseNames->Count(); ++i) names << s.BaseNames->Strings(i);
    return names.join(',');
  }
  QString Map(const TSettings& s) {
    QStringList pairs;
    for (const auto& [name, file] : s.Bases) pairs << name + '=' + file;
    return pairs.join(',');
  }
  // The dialogs the scripted host recorded during the test; empty means no message was shown.
  const std::vector<DialogRecord>& Shown() { return Dialogs().Records(); }
};

// Before Load the object holds empty values; defaults such as "PlayerName" and "main.dat" come
// only from Load (see DefaultsWithoutFile).
TEST_F(Settings, InstanceIsSingleUntilDeleted) {
  TSettings* a = TSettings::Instance();
  EXPECT_EQ(TSettings::Instance(), a);
  EXPECT_EQ(a->PlayerName[0], "");
  EXPECT_EQ(a->LastBase, "");
  EXPECT_TRUE(a->Bases.empty());
  delete a;
  TSettings* b = TSettings::Instance();  // a fresh object, not the deleted one
  EXPECT_EQ(TSettings::Instance(), b);
}

TEST_F(Settings, DefaultsWithoutFile) {
  const TSettings& s = Loaded();
  EXPECT_FALSE(s.FullScreen);
  EXPECT_EQ(s.Left, 0);
  EXPECT_EQ(s.Top, 0);
  // The default Width of 1024 is below MinWidth 1280, so applying the window mode later widens the
  // window to 1280.
  EXPECT_EQ(s.Width, 1024);
  EXPECT_EQ(s.Height, 1024);
  EXPECT_EQ(s.MinWidth, 1280);
  EXPECT_EQ(s.MinHeight, 720);
  EXPECT_FALSE(s.Sound);
  EXPECT_FALSE(s.Music);
  EXPECT_EQ(s.SoundVolume, 100);
  EXPECT_EQ(s.MusicVolume, 100);
  EXPECT_FALSE(s.HostMode);
  EXPECT_FALSE(s.twitchMechanismEnabled);
  EXPECT_FALSE(s.twitchInteractiveEnabled);
  EXPECT_EQ(s.TwitchNickName, "");
  EXPECT_EQ(s.TwitchOAuth, "");
  EXPECT_EQ(s.TwitchIrc, "");
  // The only Twitch field with a non-empty default.
  EXPECT_EQ(s.TwitchServer, "irc.chat.twitch.tv:6697");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.PlayerName[i], "PlayerName");
    EXPECT_EQ(s.PlayerType[i], 0);
  }
  ASSERT_NE(s.BaseNames, nullptr);
  EXPECT_EQ(s.BaseNames->Count(), 0);
  EXPECT_TRUE(s.Bases.empty());
  EXPECT_EQ(s.LastBase, "main.dat");
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(QFile::exists("settings.cfg"));  // loading writes nothing
}

TEST_F(Settings, ValueForms) {
  // Traced forms: 0x20 gives 32 and 0X300 gives 768, so either case of x works; "abc" keeps the
  // default 1024; FullScreen=2 and HostMode=-1 read as true, since any non-zero number is true;
  // "yes", "$20", "-0x10" and "x1" are not numbers and keep their defaults.
  PutSettings("[Global]\r\nSoundVolume=0x20\r\nWidth=abc\r\nFullScreen=2\r\nHeight=0X300\r\n"
              "Music=yes\r\nHostMode=-1\r\nTop=-20\r\nLastBase=my.dat\r\n"
              "MusicVolume=$20\r\nLeft=-0x10\r\nSound=x1\r\n"
              "[Players]\r\nPlayer3=Пётр\r\nPlayerType3=9\r\nPlayerType4=два\r\nPlayerType5=0x5\r\n");
  const TSettings& s = Loaded();
  EXPECT_EQ(s.SoundVolume, 32);
  EXPECT_EQ(s.Width, 1024);
  EXPECT_TRUE(s.FullScreen);
  EXPECT_EQ(s.Height, 768);
  EXPECT_FALSE(s.Music);
  EXPECT_TRUE(s.HostMode);
  EXPECT_EQ(s.Top, -20);
  EXPECT_EQ(s.LastBase, "my.dat");
  EXPECT_EQ(s.PlayerName[2], "Пётр");
  EXPECT_EQ(s.PlayerType[2], 9);  // stored as read; the range is not checked here
  // "два" is not a number, so PlayerType4 keeps the default 0.
  EXPECT_EQ(s.PlayerType[3], 0);
  EXPECT_EQ(s.PlayerType[4], 5);
  // Only "0x" starts a hexadecimal value: these are not numbers and give the defaults.
  EXPECT_EQ(s.MusicVolume, 100);
  EXPECT_EQ(s.Left, 0);
  EXPECT_FALSE(s.Sound);
}

TEST_F(Settings, YesIsNotAFlag) {
  PutSettings("[Global]\nFullScreen=yes\n");
  EXPECT_FALSE(Loaded().FullScreen);
}

TEST_F(Settings, StoredVolumesReachBothSoundGroups) {
  // OpenAL Soft's null driver lets the sounds load and take volumes without an audio device.
  setenv("ALSOFT_DRIVERS", "null", 1);
  ASSERT_TRUE(coretest::WriteSoundFolder(WorkDir()));
  AudioLoadSounds(nullptr);
  // Sound=0 and Music=0 do not stop the volumes from reaching the channels; 37 becomes 0.37, while
  // 250 reads back as 1.0 rather than 2.5.
  PutSettings("[Global]\nSoundVolume=37\nMusicVolume=250\nSound=0\nMusic=0\n");
  Loaded();
  for (const auto& [event, sound] : effectSounds) EXPECT_FLOAT_EQ(SoundChannelGetVolume(sound->handle), 0.37f);
  for (const auto& [event, sound] : musicSounds) EXPECT_FLOAT_EQ(SoundChannelGetVolume(sound->handle), 1.0f);
}

TEST_F(Settings, NoStoredBaseAndNoMainDatIsFatal) {
  ASSERT_TRUE(QFile::remove("base/main.dat"));
  PutSettings("[Players]\nPlayer1=Вася\n[Bases]\nbasename0=A\nbase0=a.dat\n");
  TSettings& s = *TSettings::Instance();
  EXPECT_FALSE(s.Load(".\\settings.cfg"));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].kind, "MessageBox");
  EXPECT_EQ(Shown()[0].caption, "Критическая ошибка");
  EXPECT_EQ(Shown()[0].text, kFatalText);
  EXPECT_EQ(Shown()[0].flags, MB_OK | MB_ICONERROR);
  // Besides the message, the failed load ends the application.
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(s.PlayerName[0], "Вася");  // read before the check
  EXPECT_TRUE(s.Bases.empty());         // nothing read after it
}

// A stored LastBase skips the main.dat fallback check entirely: the file is gone, yet there is no
// message and no termination.
TEST_F(Settings, StoredBaseIsNotCheckedHere) {
  ASSERT_TRUE(QFile::remove("base/main.dat"));
  PutSettings("[Global]\nLastBase=gone.dat\n");
  EXPECT_EQ(Loaded().LastBase, "gone.dat");
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(Settings, SaveWritesEveryKeyInOrder) {
  TSettings& s = Loaded();
  s.FullScreen = true;
  s.Width = 1600;
  s.Height = 900;
  s.Left = -8;
  s.Top = 30;
  s.Sound = true;
  s.SoundVolume = 55;
  s.MusicVolume = 0;
  s.twitchInteractiveEnabled = true;
  s.TwitchNickName = "ведущий";
  s.TwitchOAuth = "oauth:abcdef123456";
  s.TwitchIrc = "#channel";
  s.PlayerName = {"Аня", "Борис", "Вера", "Гоша", "Даша"};
  s.PlayerType = {0, 1, 2, 3, 5};
  // The save writes the bases sorted by name (Latin "Extra" before Cyrillic) and keeps only the
  // file name, so "C:\x\extra.dat" becomes base0=extra.dat.
  s.Bases = {{"Основная", "main.dat"}, {"Extra", "C:\\x\\extra.dat"}};
  s.Save();
  const QString text = QString::fromUtf8(Slurp("settings.cfg"));
  QStringList lines = text.split('\n', Qt::SkipEmptyParts);
  // The protected token changes from save to save, so its line is checked for the prefix and then
  // replaced before the whole file is compared.
  const int oauth = lines.indexOf(QRegularExpression("^TwitchOAuth=.*"));
  ASSERT_GE(oauth, 0);
  EXPECT_TRUE(lines[oauth].startsWith("TwitchOAuth=protected:"));
  lines[oauth] = "TwitchOAuth=<protected>";
  EXPECT_EQ(lines, QStringList({
      "[Global]", "FullScreen=1", "Width=1600", "Height=900", "Left=-8", "Top=30", "Sound=1",
      "SoundVolume=55", "Music=0", "MusicVolume=0", "HostMode=0", "twitchMechanismEnabled=0",
      "twitchInteractiveEnabled=1", "LastBase=main.dat", "TwitchNickName=ведущий",
      "TwitchOAuth=<protected>", "TwitchIrc=#channel", "TwitchServer=irc.chat.twitch.tv:6697",
      "[Players]", "Player1=Аня", "PlayerType1=0", "Player2=Борис", "PlayerType2=1", "Player3=Вера",
      "PlayerType3=2", "Player4=Гоша", "PlayerType4=3", "Player5=Даша", "PlayerType5=5",
      "[Bases]", "basename0=Extra", "base0=extra.dat", "basename1=Основная", "base1=main.dat"}));
  EXPECT_FALSE(text.contains("abcdef123456"));

  // The object deletes itself as the singleton; the next Loaded() reads the saved file into a new
  // object and turns the protected token back into plain text.
  delete &s;
  const TSettings& again = Loaded();
  EXPECT_EQ(again.TwitchOAuth, "oauth:abcdef123456");
  EXPECT_EQ(again.PlayerName[4], "Даша");
  EXPECT_EQ(again.Width, 1600);
  EXPECT_EQ(Map(again), "Extra=extra.dat,Основная=main.dat");
}

TEST_F(Settings, PlainTokenFromOlderFileIsReadAndProtectedAtNextSave) {
  // A value without the "protected:" prefix is taken as plain text.
  PutSettings("[Global]\nTwitchOAuth=oauth:plain0ld\n");
  TSettings& s = Loaded();
  EXPECT_EQ(s.TwitchOAuth, "oauth:plain0ld");
  s.Save();
  EXPECT_FALSE(Slurp("settings.cfg").contains("plain0ld"));
  EXPECT_TRUE(TIniFile("settings.cfg").ReadString("Global", "TwitchOAuth", "").startsWith("protected:"));
}

TEST_F(Settings, TokenThatCannotBeOpenedReadsEmpty) {
  TSettings& s = Loaded();
  s.TwitchOAuth = "oauth:secretvalue";
  s.Save();
  ASSERT_TRUE(QFile::remove(SecretKeyPath()));  // as on another account
  delete &s;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // A token that cannot be unprotected loads as empty, with no output and no dialog.
  EXPECT_EQ(Loaded().TwitchOAuth, "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Settings, SaveThatCannotProtectTheTokenWritesNothing) {
  PutSettings("[Global]\nWidth=800\n");
  // With an unreadable key, Save throws before it writes anything, so the file keeps Width=800 and
  // never gets 1920.
  ASSERT_TRUE(Put(SecretKeyPath(), "damaged"));
  TSettings& s = Loaded();
  s.Width = 1920;
  s.TwitchOAuth = "oauth:secretvalue";
  EXPECT_THROW(s.Save(), Exception);
  EXPECT_EQ(Slurp("settings.cfg"), "[Global]\nWidth=800\n");
}

TEST_F(Settings, UnwritableFileRaisesIniError) {
  TSettings& s = Loaded();
  ASSERT_TRUE(QDir().mkdir("settings.cfg"));  // a folder where the file should be
  try {
    s.Save();
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    // The message repeats the path exactly as Load was given it.
    EXPECT_EQ(e.Message(), "Не удалось записать файл .\\settings.cfg");
  }
}

// Load reads pairs from index 0 upward and stops at the first missing one (3), so pair 4 is
// skipped.
TEST_F(Settings, BasePairsStopAtTheFirstGap) {
  PutSettings("[Bases]\nbasename0=Первая\nbase0=one.dat\nbasename1=Вторая\nbase1=two.dat\n"
              "basename2=Третья\nbase2=three.dat\nbasename4=Пятая\nbase4=five.dat\n");
  TSettings& s = Loaded();
  EXPECT_EQ(Names(s), "Первая,Вторая,Третья");
  s.Bases["Новая"] = "new.dat";
  s.Save();  // four entries, 0 to 3: the old pair 4 now follows without a gap
  delete &s;
  TSettings& again = Loaded();
  // The four saved pairs come back in key order, followed by the old pair 4, which the save did
  // not erase: 5 bases in all.
  EXPECT_EQ(Names(again), "Вторая,Новая,Первая,Третья,Пятая");
  EXPECT_EQ(again.Bases.size(), 5u);
}

// A repeated display name stays twice in BaseNames, while the Bases map keeps the later file,
// new.dat.
TEST_F(Settings, SameDisplayNameTwice) {
  PutSettings("[Bases]\nbasename0=Общая\nbase0=old.dat\nbasename1=Общая\nbase1=new.dat\n"
              "basename2=Folder\nbase2=C:\\x\\q.dat\n");
  TSettings& s = Loaded();
  EXPECT_EQ(Names(s), "Общая,Общая,Folder");
  EXPECT_EQ(Map(s), "Folder=C:\\x\\q.dat,Общая=new.dat");  // loaded unchanged
  s.Save();
  const TIniFile ini("settings.cfg");
  EXPECT_EQ(ini.ReadString("Bases", "basename0", ""), "Folder");
  // Loading keeps the full path; saving writes only its file name.
  EXPECT_EQ(ini.ReadString("Bases", "base0", ""), "q.dat");
  EXPECT_EQ(ini.ReadString("Bases", "basename1", ""), "Общая");
  EXPECT_EQ(ini.ReadString("Bases", "base1", ""), "new.dat");
  // The old third pair stays as it was: saving erases nothing.
  EXPECT_EQ(ini.ReadString("Bases", "base2", ""), "C:\\x\\q.dat");
}

// Names sort by UTF-16 code units: upper-case Latin, then lower-case Latin, then upper- and
// lower-case Cyrillic; "ZEBRA" precedes "Zebra" because 'E' (0x45) is below 'e' (0x65).
TEST_F(Settings, BaseOrderIsByCodeUnits) {
  TSettings& s = Loaded();
  s.Bases = {{"apple", "1.dat"}, {"Zebra", "2.dat"}, {"Яблоко", "3.dat"}, {"ZEBRA", "4.dat"}, {"яблоко", "5.dat"}};
  s.Save();
  delete &s;
  EXPECT_EQ(Names(Loaded()), "ZEBRA,Zebra,apple,Яблоко,яблоко");
}

TEST_F(Settings, EmptyBaseEntriesAreNotSaved) {
  TSettings& s = Loaded();
  // Three entries are dropped: an empty name, an empty file, and a folder path whose file-name
  // part is empty.
  s.Bases = {{"", "empty-name.dat"}, {"Без файла", ""}, {"Папка", "C:\\base\\"}, {"Хорошая", "good.dat"}};
  s.Save();
  delete &s;
  EXPECT_EQ(Map(Loaded()), "Хорошая=good.dat");
}

}  // namespace
