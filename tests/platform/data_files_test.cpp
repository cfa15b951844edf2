// Path resolver, file calls and text/integer conversions.
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/SysUtils.h"
#include "platform/data_temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testfiles::InTempDir;
using testfiles::Slurp;

// Touch creates the file, with its folders, under the temporary directory and fails the current
// test if the write does not succeed.
void Touch(const QString& path, const QByteArray& content = "x") { ASSERT_TRUE(testfiles::Put(path, content)); }

using PathResolver = InTempDir;

// ResolvePath accepts backslashes and a leading ".\". It matches each component against what
// exists, without regard to case, and returns the on-disk spelling with forward slashes.
TEST_F(PathResolver, MatchesEachComponentWithoutRegardToCase) {
  Touch("data/x.png");
  Touch("base/Main.dat");
  Touch("sounds/vq_true.ogg");
  EXPECT_EQ(ResolvePath("Data\\X.png"), "data/x.png");
  EXPECT_EQ(ResolvePath("data\\x.png"), "data/x.png");
  EXPECT_EQ(ResolvePath(".\\BASE\\main.DAT"), "base/Main.dat");
  EXPECT_EQ(ResolvePath(".\\sounds\\vq_true.ogg"), "sounds/vq_true.ogg");
  EXPECT_TRUE(FileExists("Data\\X.PNG"));
}

// When two folders differ only in case, the component spelled exactly is chosen, so each spelling
// reaches its own file.
TEST_F(PathResolver, ExactNameWinsOverOtherCase) {
  Touch("data/a.png", "lower");
  Touch("Data/a.png", "upper");
  EXPECT_EQ(ResolvePath("Data\\a.png"), "Data/a.png");
  EXPECT_EQ(ResolvePath("data\\a.png"), "data/a.png");
}

// Components resolve while they exist ("base" becomes "Base"); from the first missing one on, the
// path keeps the requested spelling. An empty path stays empty.
TEST_F(PathResolver, MissingTailStaysAsWritten) {
  Touch("Base/old.dat");
  EXPECT_EQ(ResolvePath(".\\base\\New.dat"), "Base/New.dat");
  EXPECT_EQ(ResolvePath(".\\settings.cfg"), "settings.cfg");
  EXPECT_EQ(ResolvePath("NoSuch\\Deeper\\f.txt"), "NoSuch/Deeper/f.txt");
  EXPECT_EQ(ResolvePath(""), "");
}

// Case folding covers Cyrillic names. An absolute path comes back absolute, with the components
// below it resolved.
TEST_F(PathResolver, AbsolutePathsAndCyrillicNames) {
  Touch("Базы/Вопросы.dat");
  EXPECT_EQ(ResolvePath("базы\\вопросы.DAT"), "Базы/Вопросы.dat");
  const QString abs = dir_.path() + "/Базы/Вопросы.dat";
  EXPECT_EQ(ResolvePath(dir_.path() + "/БАЗЫ/вопросы.dat"), abs);
}

using FileCalls = InTempDir;

// FileExists and DirectoryExists tell files and folders apart and resolve case. An empty name is
// no file.
TEST_F(FileCalls, ExistsCopyAndForceDirectories) {
  Touch("data/x.png");
  EXPECT_TRUE(FileExists("DATA\\x.png"));
  EXPECT_FALSE(FileExists("data"));  // a folder is not a file
  EXPECT_TRUE(DirectoryExists("Data"));
  EXPECT_FALSE(DirectoryExists("data\\x.png"));
  EXPECT_FALSE(FileExists(""));

  EXPECT_TRUE(ForceDirectories(".\\Base\\sub"));
  EXPECT_TRUE(QFileInfo("Base/sub").isDir());

  Touch("src.dat", "new");
  Touch("Base/q.dat", "old");
  // With true as the third argument CopyFile refuses to replace an existing target and leaves it
  // as it was. With false it overwrites. Both names resolve without case.
  EXPECT_FALSE(CopyFile("src.dat", ".\\base\\q.dat", true));
  EXPECT_EQ(Slurp("Base/q.dat"), "old");
  EXPECT_TRUE(CopyFile("SRC.dat", ".\\base\\q.dat", false));
  EXPECT_EQ(Slurp("Base/q.dat"), "new");
  EXPECT_TRUE(CopyFile("src.dat", ".\\Base\\fresh.dat", true));
  EXPECT_EQ(Slurp("Base/fresh.dat"), "new");
  EXPECT_FALSE(CopyFile("missing.dat", "Base/x.dat", false));
  EXPECT_FALSE(QFile::exists("Base/x.dat"));
  // A missing source or a missing target folder makes CopyFile return false and create nothing.
  EXPECT_FALSE(CopyFile("src.dat", "nofolder/x.dat", false));
  // No temporary files are left beside the copies.
  EXPECT_EQ(QDir("Base").entryList(QDir::Files).size(), 2);
}

// ExtractFileName keeps what follows the last backslash, slash or colon, whichever comes last. A
// trailing separator gives an empty name.
TEST(ExtractFileName, PartAfterLastSeparator) {
  EXPECT_EQ(ExtractFileName("C:\\x\\q.dat"), "q.dat");
  EXPECT_EQ(ExtractFileName("C:q.dat"), "q.dat");
  EXPECT_EQ(ExtractFileName("/home/u/base/q.dat"), "q.dat");
  EXPECT_EQ(ExtractFileName("a\\b/c:d"), "d");
  EXPECT_EQ(ExtractFileName("q.dat"), "q.dat");
  EXPECT_EQ(ExtractFileName("dir\\"), "");
}

// TryStrToInt accepts leading spaces, one sign and decimal digits, leading zeros included, within
// 32 bits. Trailing blanks, tabs, inner spaces, fractions, exponents and every hex form fail.
TEST(StrToInt, DecimalOnly) {
  struct Case { const char* text; bool ok; int value; };
  const Case cases[] = {
      {"0", true, 0},          {"12", true, 12},          {"  12", true, 12},
      {"+7", true, 7},         {"-7", true, -7},          {" -2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},                    {"2147483648", false, 0},
      {"-2147483649", false, 0},                          {"007", true, 7},
      {"", false, 0},          {"    ", false, 0},         {"12 ", false, 0},
      {"1 2", false, 0},       {"abc", false, 0},          {"- 1", false, 0},
      {"-", false, 0},         {"+-1", false, 0},          {"\t1", false, 0},
      {"1.5", false, 0},       {"12|", false, 0},          {"1e3", false, 0},
      // No hexadecimal form is a number here.
      {"$20", false, 0},       {"0x1f", false, 0},         {"0X1F", false, 0},
      {"x10", false, 0},       {"-0x10", false, 0},        {"-$10", false, 0},
      {"0x", false, 0},        {"$", false, 0},
  };
  for (const Case& c : cases) {
    int v = 12345;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
      EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    } else {
      EXPECT_EQ(v, 12345) << c.text;  // a failure leaves the value alone
    }
    // StrToIntDef gives the default exactly where TryStrToInt fails.
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << c.text;
  }
  // Non-ASCII digits are not digits.
  int v = 0;
  EXPECT_FALSE(TryStrToInt(QString::fromUtf8("١٢"), v));
}

// TryHexToInt takes bare hex digits only, with no sign, prefix or blanks. Values up to 32 bits are
// allowed, so FFFFFFFF wraps to -1. Leading zeros don't count against the limit ("000000010" is
// 16); "100000000" needs 33 bits.
TEST(StrToInt, HexDigits) {
  struct Case { const char* digits; bool ok; int value; };
  const Case cases[] = {
      {"20", true, 32},        {"1f", true, 31},          {"1F", true, 31},
      {"7FFFFFFF", true, INT32_MAX},                      {"FFFFFFFF", true, -1},
      {"000000010", true, 16}, {"100000000", false, 0},   {"", false, 0},
      {"-1", false, 0},        {" 1", false, 0},          {"1 ", false, 0},
      {"G", false, 0},         {"x1", false, 0},
  };
  for (const Case& c : cases) {
    int v = 12345;
    EXPECT_EQ(TryHexToInt(QString::fromLatin1(c.digits), v), c.ok) << c.digits;
    EXPECT_EQ(v, c.ok ? c.value : 12345) << c.digits;
  }
}

// The conversion error quotes the offending text in its message.
TEST(StrToInt, FailureRaisesConvertErrorNamingTheText) {
  try {
    StrToInt("abc");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
  }
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(1000000), "1000000");
}

// Trim drops characters at or below the space from the ends, control characters such as \x01
// included. A no-break space is above the space and stays.
TEST(Trim, StripsBlanksAndControlCharacters) {
  EXPECT_EQ(Trim(" \t\r\n a b \x01"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a \n"), "  a");
  EXPECT_EQ(Trim(QString::fromUtf8("\u00a0a")), QString::fromUtf8("\u00a0a"));  // not <= ' '
  EXPECT_EQ(Trim("   "), "");
}

}  // namespace
