// The picture cache: what it loads, in which order, and how it fails.
#include "core/Gfxcache.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// Writes every picture of the game folder as a small picture whose width tells which it is.
// Names are lower case on disk; the cache asks for "Data\..." and mixed case.
class GfxCacheTest : public vqtest::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    QDir().mkpath(QStringLiteral("data/pulse"));
    // pulse_i has width i, so Pulse(k) should report width k + 1.
    for (int i = 1; i <= 56; ++i) Write(QStringLiteral("data/pulse/pulse_%1.png").arg(i), i);
    for (int i = 0; i <= 20; ++i) Write(QStringLiteral("data/%1sec.png").arg(i), 100 + i);
    for (int i = 0; i <= 12; ++i) Write(QStringLiteral("data/рычаг_%1.png").arg(i), 200 + i);
    for (int k = 1; k <= 4; ++k) Write(QStringLiteral("data/splash-%1.png").arg(k), 300 + k);
    for (const auto& [name, width] : singles) Write(QStringLiteral("data/") + name, width);
  }
  void TearDown() override {
    // The cache is released so that the next test loads from its own freshly written folder.
    GfxCache::ReleaseInstance();
    GuiTest::TearDown();
  }
  static void Write(const QString& path, int width) {
    // The format is chosen by extension because menu_bg is the only JPEG; the pictures are two
    // pixels high and half transparent.
    QImage img(width, 2, QImage::Format_ARGB32);
    img.fill(QColor(10, 20, 30, 128));
    ASSERT_TRUE(img.save(path, path.endsWith(QLatin1String(".jpg")) ? "JPEG" : "PNG")) << path.toStdString();
  }
  // Runs Instance and returns the message it raises ("" when it loads).
  static QString LoadError() {
    // Instance builds the cache; LoadError turns the Exception it raises into the message.
    try {
      GfxCache::Instance();
      return QString();
    } catch (const Exception& e) {
      return e.Message();
    }
  }
  const std::vector<std::pair<QString, int>> singles = {
      {QStringLiteral("place.png"), 401},          {QStringLiteral("place_red_zero.png"), 402},
      {QStringLiteral("place_red_zero2.png"), 403}, {QStringLiteral("vq_quest.png"), 404},
      {QStringLiteral("quest_correct.png"), 405},   {QStringLiteral("quest_incorrect.png"), 406},
      {QStringLiteral("final.png"), 407},           {QStringLiteral("menu_bg.jpg"), 408},
  };
};

TEST_F(GfxCacheTest, EverySlotHoldsItsFile) {
  auto gfx = GfxCache::Instance();
  EXPECT_EQ(gfx->Pulse(0)->Width(), 1);
  EXPECT_EQ(gfx->Pulse(55)->Width(), 56);
  EXPECT_EQ(gfx->Seconds(0)->Width(), 100);
  EXPECT_EQ(gfx->Seconds(20)->Width(), 120);
  EXPECT_EQ(gfx->Lever(0)->Width(), 200);
  EXPECT_EQ(gfx->Lever(12)->Width(), 212);
  // The splash series is indexed 1 to 4, so index 0 holds no picture.
  EXPECT_EQ(gfx->Splash(0), nullptr);
  EXPECT_EQ(gfx->Splash(1)->Width(), 301);
  EXPECT_EQ(gfx->Splash(4)->Width(), 304);
  const std::pair<TPicture*, int> members[] = {
      {gfx->place.get(), 401},        {gfx->placeRedZero.get(), 402}, {gfx->placeRedZero2.get(), 403},
      {gfx->quest.get(), 404},        {gfx->questCorrect.get(), 405}, {gfx->questIncorrect.get(), 406},
      {gfx->final.get(), 407},        {gfx->menuBg.get(), 408}};
  for (const auto& [pic, width] : members) EXPECT_EQ(pic->Width(), width);
}

TEST_F(GfxCacheTest, AnIndexBeyondASeriesRaisesTheArrayError) {
  auto gfx = GfxCache::Instance();
  // For each series, the index one past its last entry, and -1 wrapped to an unsigned value, raise
  // std::out_of_range with the array's own message, not an Exception.
  const std::function<void()> calls[] = {
      [&] { gfx->Pulse(56); }, [&] { gfx->Seconds(21); }, [&] { gfx->Lever(13); },
      [&] { gfx->Splash(5); }, [&] { gfx->Pulse(unsigned(-1)); }};
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "array<>: index out of range");
    }
  }
  EXPECT_EQ(gfx->Pulse(55)->Width(), 56);  // the cache is unchanged
}

TEST_F(GfxCacheTest, OneCacheUntilReleased) {
  auto a = GfxCache::Instance();
  // The second Instance does not reread the file, and after the release the earlier holder still
  // shows width 401; only a new Instance reads 999.
  Write(QStringLiteral("data/place.png"), 999);  // never read again while the cache stands
  auto b = GfxCache::Instance();
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->place->Width(), 401);
  GfxCache::ReleaseInstance();
  EXPECT_EQ(a->place->Width(), 401);  // a holder keeps its pictures
  EXPECT_EQ(GfxCache::Instance()->place->Width(), 999);
}

TEST_F(GfxCacheTest, AMissingFileLeavesNoCacheAndTheNextCallStartsAgain) {
  QFile::remove(QStringLiteral("data/menu_bg.jpg"));
  const QString error = LoadError();
  // The failed load keeps no cache, so the next Instance reads the folder again from the start.
  EXPECT_TRUE(error.contains(QStringLiteral("menu_bg.jpg"), Qt::CaseInsensitive)) << error.toStdString();
  Write(QStringLiteral("data/menu_bg.jpg"), 408);
  EXPECT_EQ(LoadError(), QString());
  EXPECT_EQ(GfxCache::Instance()->menuBg->Width(), 408);
}

// The first missing file in loading order is the one reported.
TEST_F(GfxCacheTest, LoadsInItsOrder) {
  const struct {
    std::vector<QString> missing;
    QString reported;
  } cases[] = {
      {{"data/menu_bg.jpg", "data/pulse/pulse_1.png"}, "pulse_1.png"},
      {{"data/0sec.png", "data/pulse/pulse_56.png"}, "pulse_56.png"},
      {{"data/рычаг_12.png", "data/20sec.png"}, "20sec.png"},
      {{"data/splash-1.png", "data/рычаг_12.png"}, "рычаг_12.png"},
      {{"data/place.png", "data/splash-4.png"}, "splash-4.png"},
      {{"data/place_red_zero.png", "data/vq_quest.png"}, "vq_quest.png"},
      {{"data/place_red_zero2.png", "data/place_red_zero.png"}, "Place_red_zero.png"},
      {{"data/final.png", "data/quest_incorrect.png"}, "quest_incorrect.png"},
  };
  for (const auto& c : cases) {
    // The files are renamed away and back, so each case starts from the full folder.
    for (const QString& m : c.missing) ASSERT_TRUE(QFile::rename(m, m + ".away")) << m.toStdString();
    const QString error = LoadError();
    EXPECT_TRUE(error.contains(c.reported, Qt::CaseInsensitive)) << c.reported.toStdString() << ": " << error.toStdString();
    for (const QString& m : c.missing) ASSERT_TRUE(QFile::rename(m + ".away", m));
  }
}

// The pictures decode side by side, yet a load with files missing or broken in the middle and
// later reports just what reading them one by one would: the first of them in loading order.
TEST_F(GfxCacheTest, AFailureInTheMiddleFailsTheWholeLoadWithTheFirstError) {
  // messageOf gives the exact message a single load of the file raises, which is what the whole
  // cache must report.
  const auto messageOf = [](const QString& fileName) {
    try {
      TPicture().LoadFromFile(fileName);
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  };
  QFile broken(QStringLiteral("data/splash-2.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("no picture");
  broken.close();
  // splash-2 comes before quest_correct in loading order, so the broken splash is the one
  // reported.
  const QString brokenMessage = messageOf(QStringLiteral("Data\\splash-2.png"));
  ASSERT_TRUE(QFile::remove(QStringLiteral("data/quest_correct.png")));
  EXPECT_EQ(LoadError(), brokenMessage);
  ASSERT_TRUE(QFile::remove(QStringLiteral("data/10sec.png")));
  ASSERT_TRUE(QFile::remove(QStringLiteral("data/pulse/pulse_40.png")));
  // pulse_40 comes first of all missing and broken files. The load is repeated five times so that
  // the order in which the side-by-side decoding finishes does not change the result.
  const QString missingMessage = messageOf(QStringLiteral("data\\pulse\\pulse_40.png"));
  ASSERT_FALSE(missingMessage.isEmpty());
  for (int run = 0; run < 5; ++run) EXPECT_EQ(LoadError(), missingMessage) << run;

  Write(QStringLiteral("data/pulse/pulse_40.png"), 40);
  Write(QStringLiteral("data/10sec.png"), 110);
  Write(QStringLiteral("data/splash-2.png"), 302);
  Write(QStringLiteral("data/quest_correct.png"), 405);
  // Once all four files are written back, the load succeeds and the restored pictures are in their
  // slots.
  ASSERT_EQ(LoadError(), QString());
  EXPECT_EQ(GfxCache::Instance()->Pulse(39)->Width(), 40);
  EXPECT_EQ(GfxCache::Instance()->Seconds(10)->Width(), 110);
}

TEST_F(GfxCacheTest, AFileThatHoldsNoPictureRaises) {
  QFile f(QStringLiteral("data/5sec.png"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("PNG? no");
  f.close();
  // Bytes that are not a picture raise an error naming the file, just as a missing file does.
  EXPECT_TRUE(LoadError().contains(QStringLiteral("5sec.png")));
}

}  // namespace
