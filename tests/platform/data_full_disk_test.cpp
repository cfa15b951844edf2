// Writes that fail part-way, as on a full disk: every writer says it failed, the old file keeps
// its bytes, and nothing is left beside it.
#include "platform/Classes.h"
#include "platform/Exception.h"
#include "platform/IniFiles.h"
#include "platform/SysUtils.h"
#include "platform/data_temp_dir.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testfiles::Put;
using testfiles::Slurp;

class FullDisk : public testfiles::InTempDir {};

// Lines of about 50 bytes, `size` bytes in all.
void FillSettings(TMemIniFile& ini, int size) {
  for (int i = 0; i * 50 < size; ++i)
    ini.WriteString("Bases", QStringLiteral("basename%1").arg(i), QStringLiteral("База вопросов номер %1").arg(i));
}

QStringList Files() { return QDir(".").entryList(QDir::Files | QDir::Hidden, QDir::Name); }

TEST_F(FullDisk, AWriteThatDoesNotFitFailsAndKeepsTheOldFile) {
  const QByteArray oldSettings = "[Global]\nWidth=800\n[Players]\nPlayer1=Пётр\n";
  const QByteArray oldList = "первая строка\n";
  // A base whose last piece of the copy does not fit.
  QByteArray base(68406, '\0');
  for (int i = 0; i < base.size(); ++i) base[i] = char(i * 7);
  struct Case {
    const char* what;
    long room;                      // bytes a file may take
    std::function<bool()> write;    // true when the write said it failed
    const char* file;               // the file it writes
    QByteArray old;                 // what that file held before; none: it did not exist
  };
  const auto iniFails = [](int size) {
    return [size] {
      TMemIniFile ini("settings.cfg");
      FillSettings(ini, size);
      try {
        ini.UpdateFile();
      } catch (const EIniFileException& e) {
        return e.Message() == "Не удалось записать файл settings.cfg";
      }
      return false;
    };
  };
  const Case cases[] = {
      // Smaller than the save file's buffer: the bytes reach the disk only as it commits.
      {"settings on a full disk", 0, iniFails(2000), "settings.cfg", oldSettings},
      {"settings cut at 4 KiB", 4096, iniFails(5000), "settings.cfg", oldSettings},
      {"settings larger than the buffer", 20000, iniFails(40000), "settings.cfg", oldSettings},
      {"a list of lines", 0,
       [] {
         TStringList list;
         list.Add("новая строка");
         try {
           list.SaveToFile("list.txt");
         } catch (const EFileError&) {
           return true;
         }
         return false;
       },
       "list.txt", oldList},
      {"a copy over a file", 65536, [] { return !CopyFile("source.dat", "copy.dat", false); }, "copy.dat", "old"},
      {"a copy to a new name", 65536, [] { return !CopyFile("source.dat", "new.dat", true); }, "new.dat", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& f : Files()) QFile::remove(f);
    ASSERT_TRUE(Put("settings.cfg", oldSettings));
    ASSERT_TRUE(Put("list.txt", oldList));
    ASSERT_TRUE(Put("copy.dat", "old"));
    ASSERT_TRUE(Put("source.dat", base));
    const QStringList before = Files();
    bool failed = false;
    vqtest::WithFileSizeLimit(c.room, [&] { failed = c.write(); });
    EXPECT_TRUE(failed) << "the write was reported as done";
    const QByteArray now = Slurp(c.file);
    EXPECT_TRUE(now == c.old) << c.file << " holds " << now.size() << " bytes, not the " << c.old.size()
                              << " it held";
    EXPECT_EQ(QFileInfo::exists(c.file), !c.old.isNull());
    EXPECT_EQ(Files(), before) << "a temporary was left, or a file made";
    EXPECT_TRUE(Slurp("source.dat") == base);
  }
  // With room enough each of them writes.
  EXPECT_TRUE(CopyFile("source.dat", "new.dat", true));
  EXPECT_TRUE(Slurp("new.dat") == base);
  TMemIniFile ini("settings.cfg");
  FillSettings(ini, 5000);
  ini.UpdateFile();
  EXPECT_GT(Slurp("settings.cfg").size(), 5000);
}

}  // namespace
