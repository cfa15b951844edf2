// TStringList, TMemoryStream and the random generator.
#include "platform/Classes.h"
#include "platform/Exception.h"
#include "platform/Random.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Add returns the index of the new line and keeps duplicates; IndexOf compares without regard to
// case, Cyrillic included ("основная" finds index 0), until CaseSensitive is set.
TEST(StringList, ListOperationsAndIndexErrors) {
  TStringList list;
  EXPECT_EQ(list.Add("Основная"), 0);
  EXPECT_EQ(list.Add("second"), 1);
  EXPECT_EQ(list.Add("Основная"), 2);  // duplicates are kept
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1], "second");
  EXPECT_EQ(list.IndexOf("SECOND"), 1);
  EXPECT_EQ(list.IndexOf("основная"), 0);
  list.CaseSensitive = true;
  EXPECT_EQ(list.IndexOf("SECOND"), -1);
  // Inserting at index 3, equal to Count, appends. Delete(0) then shifts the rest down. Text ends
  // every line with "\n", the last one included.
  list.Insert(3, "end");
  list.Delete(0);
  EXPECT_EQ(list.Text(), "second\nОсновная\nend\n");
  // After the delete Count is 3, so -1 and 3 are the nearest bad indices on each side. Each must
  // raise EListError, and its message carries the bad index.
  for (int bad : {-1, 3}) {
    try {
      (void)list.Strings(bad);
      FAIL() << bad;
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), QString("Номер строки списка вне его границ (%1)").arg(bad));
    }
  }
  // SetText splits on CRLF, a lone LF and a lone CR alike, and a trailing break adds no empty
  // line: four lines, the last "d".
  list.SetText("a\r\nb\nc\rd\n");
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list[3], "d");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// A round trip through a file keeps Cyrillic text and backslashes as written. Loading a missing
// file and saving into a missing folder both raise EFileError.
TEST(StringList, SavesAndLoadsUtf8) {
  QTemporaryDir dir;
  const QString path = dir.filePath("nonExistent.txt");
  TStringList out;
  out.Add("data\\Часы.png");
  out.Add("sounds\\vq_true.ogg");
  out.SaveToFile(path);
  TStringList in;
  in.LoadFromFile(path);
  EXPECT_EQ(in.Text(), out.Text());
  EXPECT_THROW(in.LoadFromFile(dir.filePath("missing.txt")), EFileError);
  EXPECT_THROW(out.SaveToFile(dir.filePath("no/such/folder.txt")), EFileError);
}

TEST(MemoryStream, LoadAndRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Base.dat");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
  }
  TMemoryStream s;
  // The file was created as "Base.dat" and is loaded here by its upper-case spelling.
  s.LoadFromFile(dir.filePath("BASE.DAT"));  // the name resolves without regard to case
  EXPECT_EQ(s.Size(), 10);
  EXPECT_EQ(s.Position(), 0);
  char buf[8] = {};
  EXPECT_EQ(s.Read(buf, 4), 4);
  EXPECT_EQ(QByteArray(buf, 4), "0123");
  // Seek returns the new position, 10 - 2 = 8. Read then returns only the 2 bytes left, and 0 at
  // the end, without raising.
  EXPECT_EQ(s.Seek(-2, TSeekOrigin::soEnd), 8);
  EXPECT_EQ(s.Read(buf, 8), 2);  // fewer bytes than asked
  EXPECT_EQ(QByteArray(buf, 2), "89");
  EXPECT_EQ(s.Read(buf, 8), 0);
  s.SetPosition(6);
  // ReadBuffer, unlike Read, raises when fewer bytes remain than asked. From 6, five bytes would
  // need 11 > 10; four end exactly at 10.
  EXPECT_THROW(s.ReadBuffer(buf, 5), EReadError);
  s.SetPosition(6);
  s.ReadBuffer(buf, 4);
  EXPECT_EQ(QByteArray(buf, 4), "6789");
  // Position 10 - 100 is clamped to 0. Write then overwrites in place, so the size stays 10.
  EXPECT_EQ(s.Seek(-100, TSeekOrigin::soCurrent), 0);
  EXPECT_EQ(s.Write("ab", 2), 2);
  EXPECT_EQ(s.Bytes(), "ab23456789");
}

TEST(MemoryStream, LargeFilesAndWritesPastTheEnd) {
  QTemporaryDir dir;
  const QString path = dir.filePath("big.dat");
  QByteArray content(5 * 1024 * 1024 + 3, '\0');
  for (qsizetype i = 0; i < content.size(); ++i) content[i] = char(i * 7 % 251);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  TMemoryStream s;
  s.LoadFromFile(path);
  ASSERT_EQ(s.Size(), content.size());
  EXPECT_EQ(s.Bytes(), content);
  // Writing at the end grows the stream by the full count: 5 MiB + 3 plus 3 MiB.
  s.Seek(0, TSeekOrigin::soEnd);
  const QByteArray more(3 * 1024 * 1024, 'z');
  EXPECT_EQ(s.Write(more.constData(), more.size()), more.size());
  EXPECT_EQ(s.Size(), content.size() + more.size());
  EXPECT_EQ(s.Bytes(), content + more);
  // The second load also puts the position back at 0.
  s.LoadFromFile(path);  // a second load replaces the bytes
  EXPECT_EQ(s.Size(), content.size());
  EXPECT_EQ(s.Position(), 0);
  // After Clear the size is 0, and a read returns 0 bytes rather than raising.
  s.Clear();
  EXPECT_EQ(s.Size(), 0);
  char c = 0;
  EXPECT_EQ(s.Read(&c, 1), 0);
}

// The backslash in the requested name comes back as a slash in the message; a folder given as the
// file gets its own message ending.
TEST(MemoryStream, MissingFileRaisesFileOpenError) {
  QTemporaryDir dir;
  TMemoryStream s;
  try {
    s.LoadFromFile(dir.filePath("sounds\\vq_bg5.ogg"));
    FAIL() << "no exception";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.Message(),
              QString("Не удаётся открыть файл \"%1\": файла нет").arg(dir.filePath("sounds/vq_bg5.ogg")));
  }
  try {
    s.LoadFromFile(dir.path());
    FAIL() << "no exception";
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().endsWith("\": это папка, а не файл")) << e.Message().toStdString();
  }
}

// Draws worked out by hand from state = state * 22695477 + 1 (mod 2^64), result = bits 32..62:
// seed 1: state = 1 * 22695477 + 1 = 22695478
//   22695478 * 22695477 + 1 = 515084698953007             -> 515084698953007 >> 32 = 119927
//   515084698953007 * 22695477 + 1 = 13303939481748276412 (mod 2^64) -> 950081144
//   -> 12486624266428793581 -> 759785117, -> 17126582494037578002 -> 1840109577 (top bit cleared)
//   -> 3018880099191456955 -> 702887796
TEST(Random, IsSeededWithOneAtStart) {
  // In a fresh process, where nothing has drawn yet.
  vqtest::InFreshProcess([] { EXPECT_EQ(RandState(), 22695478u); });
}

// RandSeed(1) leaves the state at one step past the seed. Five raw draws then match the
// hand-worked values and leave the state at the last one.
TEST(Random, FirstDrawsAfterSeedingOne) {
  RandSeed(1);
  EXPECT_EQ(RandState(), 22695478u);
  const int expected[] = {119927, 950081144, 759785117, 1840109577, 702887796};
  for (int e : expected) EXPECT_EQ(RandomRaw(), e);
  EXPECT_EQ(RandState(), 3018880099191456955ull);
}

// Random(n) takes one raw draw modulo n. From 22695478 the draws are 119927 % 100 = 27, then
// 950081144 % 6 = 2. Random(0) draws nothing; Random(1) still advances the state.
TEST(Random, DrawsModuloN) {
  SetRandState(22695478u);
  EXPECT_EQ(Random(100), 119927 % 100);
  EXPECT_EQ(Random(6), 950081144 % 6);
  const uint64_t before = RandState();
  EXPECT_EQ(Random(0), 0);  // no draw
  EXPECT_EQ(RandState(), before);
  EXPECT_EQ(Random(1), 0);  // a draw that can only be 0
  EXPECT_NE(RandState(), before);
  RandSeed(7);  // 7 * 22695477 + 1 = 158868340, then one step -> 839492
  EXPECT_EQ(RandomRaw(), 839492);
  RandSeed(0xFFFFFFFFu);  // the seed's product wraps at 2^32: upper half 0
  EXPECT_EQ(RandState(), static_cast<uint32_t>(0xFFFFFFFFu * 22695477u + 1u));
}

}  // namespace
