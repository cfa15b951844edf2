// The ini file: value forms, layout of written files, encodings and failed writes.
#include "platform/Exception.h"
#include "platform/IniFiles.h"
#include "platform/data_temp_dir.h"

#include <gtest/gtest.h>


namespace {

// Each test runs in its own temporary directory. Put writes settings.cfg byte for byte; Content
// reads it back raw.
class IniFile : public testfiles::InTempDir {
protected:
  void Put(const QByteArray& bytes) { ASSERT_TRUE(testfiles::Put("settings.cfg", bytes)); }
  QByteArray Content() { return testfiles::Slurp("settings.cfg"); }
};

// ReadInteger takes decimal with a sign and leading zeros, blanks around key and value, and a 0x
// or 0X prefix of up to 32 bits (0xFFFFFFFF gives -1). Every other form, an overflow, an empty
// value or a missing key gives the default.
TEST_F(IniFile, IntegerAndFlagValueForms) {
  Put("[Global]\r\n"
      "SoundVolume=0x20\r\nUpper=0X1f\r\nAllBits=0xFFFFFFFF\r\nTooLong=0x100000000\r\n"
      "Dollar=$10\r\nBareX=x10\r\nNegHex=-0x10\r\nHexSign=0x-1\r\nJustPrefix=0x\r\n"
      "HexLetter=0xg\r\nWidth=abc\r\nSpaced =  77  \r\nPlus=+5\r\nNeg=-5\r\nZeros=010\r\n"
      "Empty=\r\nHuge=99999999999\r\nTwo=1 2\r\n"
      "F2=2\r\nFNeg=-1\r\nFZero=0\r\nFYes=yes\r\nFHex=0x0\r\nFDollar=$1\r\n");
  const TIniFile ini(".\\settings.cfg");
  struct Case { const char* key; int value; };
  const Case ints[] = {{"SoundVolume", 32}, {"Upper", 31},    {"AllBits", -1},   {"TooLong", -1},
                       {"Dollar", -1},      {"BareX", -1},    {"NegHex", -1},    {"HexSign", -1},
                       {"JustPrefix", -1},  {"HexLetter", -1}, {"Width", -1},    {"Spaced", 77},
                       {"Plus", 5},         {"Neg", -5},      {"Zeros", 10},     {"Empty", -1},
                       {"Huge", -1},        {"Two", -1},      {"Missing", -1}};
  for (const Case& c : ints) EXPECT_EQ(ini.ReadInteger("Global", c.key, -1), c.value) << c.key;
  EXPECT_EQ(ini.ReadInteger("global", "soundvolume", 0), 32);  // names match without case

  // ReadBool goes through the integer reading: nonzero is true and zero false. A value that is no
  // integer, such as "yes" or "$1", yields the default, so FYes follows whatever default is
  // passed.
  EXPECT_TRUE(ini.ReadBool("Global", "F2", false));
  EXPECT_TRUE(ini.ReadBool("Global", "FNeg", false));
  EXPECT_FALSE(ini.ReadBool("Global", "FZero", true));
  EXPECT_FALSE(ini.ReadBool("Global", "FYes", false));
  EXPECT_TRUE(ini.ReadBool("Global", "FYes", true));
  EXPECT_FALSE(ini.ReadBool("Global", "FHex", true));
  EXPECT_FALSE(ini.ReadBool("Global", "FDollar", false));
  EXPECT_TRUE(ini.ReadBool("Global", "Missing", true));
  EXPECT_TRUE(ini.ReadBool("Other", "F2", true));  // other section: default
}

// Reads return at most 2047 characters, from the writing object and from a fresh one alike. An
// empty value that is present beats the default.
TEST_F(IniFile, TextsAreReadUpTo2047Characters) {
  const QString longText(3000, QLatin1Char('a'));
  TIniFile ini("settings.cfg");
  ini.WriteString("S", "Long", longText);
  ini.WriteString("S", "Empty", "");
  EXPECT_EQ(ini.ReadString("S", "Long", ""), longText.left(2047));
  EXPECT_EQ(TIniFile("settings.cfg").ReadString("S", "Long", ""), longText.left(2047));
  EXPECT_EQ(ini.ReadString("S", "Empty", "def"), "");  // present but empty is not missing
  EXPECT_EQ(ini.ReadString("S", "None", "def"), "def");
}

// Reading a missing file gives defaults and creates nothing. The first write creates it; sections
// and keys keep their first-write order, a rewritten key keeps its line, and lines end in LF.
TEST_F(IniFile, MissingFileReadsEmptyAndNewFileKeepsFirstWriteOrder) {
  {
    TIniFile ini("settings.cfg");
    EXPECT_EQ(ini.ReadString("Global", "Width", "d"), "d");
    EXPECT_FALSE(QFile::exists("settings.cfg"));
    ini.WriteBool("Global", "FullScreen", true);
    ini.WriteInteger("Global", "Width", -1024);
    ini.WriteString("Players", "Player1", "Вася");
    ini.WriteInteger("Global", "Height", 768);
    ini.WriteBool("Global", "FullScreen", false);  // replaced in place
    ini.WriteInteger("Players", "PlayerType1", 3);
  }
  EXPECT_EQ(Content(),
            QByteArray("[Global]\nFullScreen=0\nWidth=-1024\nHeight=768\n"
                       "[Players]\nPlayer1=" "\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F" "\nPlayerType1=3\n"));
  const TIniFile again("settings.cfg");
  EXPECT_EQ(again.ReadString("Players", "Player1", ""), "Вася");
  EXPECT_EQ(again.ReadInteger("Global", "Width", 0), -1024);
}

// Each write reaches the file at once, since Content is read while ini is alive. Comments, unknown
// keys and blank lines stay. A matched key keeps its place and takes the written spelling
// ("width"). A new key follows the section's last key, before its blank line; a new section goes
// at the end; CRLF becomes LF.
TEST_F(IniFile, ExistingFileKeepsItsOtherLines) {
  Put("; my settings\r\n[Global]\r\nWidth=800\r\nUnknown=keep\r\n\r\n[Bases]\r\nbasename4=Old\r\nbase4=old.dat\r\n");
  TIniFile ini("settings.cfg");
  ini.WriteInteger("GLOBAL", "width", 1280);
  ini.WriteInteger("Global", "Height", 720);
  ini.WriteString("Bases", "basename0", "Новая");
  ini.WriteString("Extra", "Key", "v");
  EXPECT_EQ(Content(),
            QByteArray("; my settings\n[Global]\nwidth=1280\nUnknown=keep\nHeight=720\n\n"
                       "[Bases]\nbasename4=Old\nbase4=old.dat\nbasename0=" "\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x8F" "\n"
                       "[Extra]\nKey=v\n"));
}

// Lookups use the first case-insensitive match of the key in the first matching section. Later
// duplicates are never read or changed. New keys follow that section's last key, ahead of its
// blank lines.
TEST_F(IniFile, FirstOfDuplicateKeysAndSectionsCounts) {
  Put("[A]\nk=1\nK=2\n\n\n[b]\nx=1\n[a]\nk=3\nlater=9\n");
  TIniFile ini("settings.cfg");
  EXPECT_EQ(ini.ReadString("a", "K", ""), "1");
  EXPECT_FALSE(ini.ValueExists("A", "later"));  // only the first [A] is looked into
  ini.WriteString("A", "k", "5");                // replaces the first line of that name
  for (const char* key : {"n1", "n2", "n3"}) ini.WriteString("a", key, key);
  ini.WriteString("A", "N2", "again");
  EXPECT_EQ(Content(), QByteArray("[A]\nk=5\nK=2\nn1=n1\nN2=again\nn3=n3\n\n\n[b]\nx=1\n"
                                  "[a]\nk=3\nlater=9\n"));
  EXPECT_EQ(TIniFile("settings.cfg").ReadString("A", "n3", ""), "n3");
}

// TMemIniFile keeps writes in memory: reads see them, and the file stays unchanged until
// UpdateFile writes everything at once, existing sections first.
TEST_F(IniFile, MemIniFileWritesOnceOnUpdate) {
  Put("[Global]\nWidth=1\n");
  TMemIniFile ini("settings.cfg");
  for (int i = 0; i < 1000; ++i) ini.WriteInteger("Bases", QString("base%1").arg(i), i);
  ini.WriteInteger("Global", "Width", 2);
  EXPECT_EQ(Content(), "[Global]\nWidth=1\n");  // nothing written yet
  EXPECT_EQ(ini.ReadInteger("Bases", "BASE999", 0), 999);
  ini.UpdateFile();
  const TIniFile again("settings.cfg");
  EXPECT_EQ(again.ReadInteger("Global", "Width", 0), 2);
  EXPECT_EQ(again.ReadInteger("Bases", "base500", 0), 500);
  EXPECT_TRUE(Content().startsWith("[Global]\nWidth=2\n[Bases]\nbase0=0\nbase1=1\n"));
}

// With a folder where the file should be, UpdateFile raises, naming the path as given with its
// backslash. No file of any kind is left in the directory.
TEST_F(IniFile, FailedUpdateRaisesAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(QDir().mkdir("settings.cfg"));  // a folder where the file should be
  TMemIniFile ini(".\\settings.cfg");
  ini.WriteInteger("Global", "Width", 1);
  try {
    ini.UpdateFile();
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Не удалось записать файл .\\settings.cfg");
  }
  EXPECT_EQ(QDir(".").entryList(QDir::Files | QDir::Hidden), QStringList());
}

// CR and LF in a value each become a space, so the value reads back as one line and adds no
// PlayerType1 key.
TEST_F(IniFile, LineBreaksInAValueCannotAddKeys) {
  TIniFile ini("settings.cfg");
  ini.WriteString("Players", "Player1", "Вася\r\nPlayerType1=5");
  const TIniFile again("settings.cfg");
  EXPECT_EQ(again.ReadString("Players", "Player1", ""), "Вася  PlayerType1=5");
  EXPECT_FALSE(again.ValueExists("Players", "PlayerType1"));
}

// Each line is read in its own encoding: UTF-8 where it is valid, else Windows-1251, so one line
// an old editor wrote garbles no other; a save writes all of them in UTF-8.
TEST_F(IniFile, EachLineIsReadInItsOwnEncoding) {
  const QByteArray comment1251 = "; \xD1\xE5\xF0\xE2\xE5\xF0 \xF7\xE0\xF2\xE0: TwitchServer";
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // The cases mix LF, CRLF and lone-CR line ends, with and without a byte-order mark, and a whole
  // file or a single line in Windows-1251. Each must read the same names and save them in UTF-8.
  const Case cases[] = {
      {"UTF-8, LF only", "[Players]\nPlayer1=Пётр\nPlayer2=Вера\n"},
      {"Windows-1251", "; " "\xCA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9" "\r\n[Players]\r\n"
                       "Player1=\xCF\xB8\xF2\xF0\r\nPlayer2=\xC2\xE5\xF0\xE0\r\n"},
      {"UTF-8 with one Windows-1251 line", "[Players]\r\n" + comment1251 + "\r\nPlayer1=Пётр\r\nPlayer2=Вера\r\n"},
      {"a byte-order mark", "\xEF\xBB\xBF[Players]\nPlayer1=Пётр\nPlayer2=Вера\n"},
      {"a byte-order mark and one Windows-1251 value",
       "\xEF\xBB\xBF[Players]\rPlayer1=Пётр\rPlayer2=\xC2\xE5\xF0\xE0\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.bytes);
    TMemIniFile ini("settings.cfg");
    EXPECT_EQ(ini.ReadString("Players", "Player1", ""), QStringLiteral("Пётр"));
    EXPECT_EQ(ini.ReadString("Players", "Player2", ""), QStringLiteral("Вера"));
    ini.WriteString("Players", "Player3", "Ира");
    ini.UpdateFile();
    const QByteArray saved = Content();
    // Decoding and re-encoding gives back the same bytes only when the saved file is valid UTF-8.
    EXPECT_TRUE(QString::fromUtf8(saved).toUtf8() == saved) << "the save is UTF-8 throughout";
    EXPECT_TRUE(saved.contains("Player1=Пётр\n"));
    EXPECT_TRUE(saved.contains("Player2=Вера\n"));
  }
  // The comment line itself keeps its text.
  EXPECT_EQ(DecodeText("Player1=Пётр\n" + comment1251 + "\n"),
            QStringLiteral("Player1=Пётр\n; Сервер чата: TwitchServer\n"));
}

// When the folder is missing the write raises, and the value is not readable afterwards; the
// default 7 comes back.
TEST_F(IniFile, FailedWriteRaisesAndChangesNothing) {
  TIniFile ini("nofolder\\settings.cfg");
  try {
    ini.WriteInteger("Global", "Width", 1);
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Не удалось записать файл nofolder\\settings.cfg");
  }
  EXPECT_EQ(ini.ReadInteger("Global", "Width", 7), 7);
}

// After twenty write-through saves only settings.cfg exists, and it holds the last value, 19.
TEST_F(IniFile, WritesLeaveNoTemporaryFiles) {
  Put("[Global]\nWidth=1\n");
  TIniFile ini("settings.cfg");
  for (int i = 0; i < 20; ++i) ini.WriteInteger("Global", "Width", i);
  EXPECT_EQ(QDir(".").entryList(QDir::Files | QDir::Hidden), QStringList{"settings.cfg"});
  EXPECT_EQ(TIniFile("settings.cfg").ReadInteger("Global", "Width", 0), 19);
}

}  // namespace
