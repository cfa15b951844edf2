// Pictures, images and the font table.
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

class PictureTest : public vqtest::GuiTest {
protected:
  static QImage Solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
  }
};

// The files are saved under lower-case names and then asked for with backslashes, other letter
// cases and a leading ".\\", so each load has to find the file whatever its separators and case.
// The two sizes (31x29 and 40x20) tell which file was read.
TEST_F(PictureTest, LoadsByExtensionThroughTheWindowsStylePath) {
  QDir().mkpath(QStringLiteral("data/pulse"));
  ASSERT_TRUE(Solid(31, 29, Qt::red).save(QStringLiteral("data/pulse/pulse_1.png")));
  ASSERT_TRUE(Solid(40, 20, Qt::blue).save(QStringLiteral("data/menu_bg.jpg"), "JPEG"));
  TPicture png, jpg;
  png.LoadFromFile(QStringLiteral("Data\\Pulse\\PULSE_1.png"));
  jpg.LoadFromFile(QStringLiteral(".\\data\\Menu_Bg.JPG"));
  EXPECT_EQ(png.Width(), 31);
  EXPECT_EQ(png.Height(), 29);
  EXPECT_EQ(jpg.Width(), 40);
  EXPECT_FALSE(png.Empty());
}

// Each failed load throws and leaves the picture as it was: after the three failures below, it
// still holds its 2x2 image.
TEST_F(PictureTest, MissingOrUnreadableFilesRaiseAndKeepThePicture) {
  TPicture pic;
  pic.SetImage(Solid(2, 2, Qt::green));
  try {
    pic.LoadFromFile(QStringLiteral("Data\\Final.png"));
    FAIL() << "no error";
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Final.png"))) << e.Message().toStdString();
  }
  QFile bad(QStringLiteral("broken.png"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  // The file has a picture's extension, but its bytes are no image.
  EXPECT_THROW(pic.LoadFromFile(QStringLiteral("broken.png")), Exception);
  ASSERT_TRUE(Solid(3, 3, Qt::red).save(QStringLiteral("real.png")));
  // The bytes are a real PNG, but under an extension the loader refuses.
  QFile::copy(QStringLiteral("real.png"), QStringLiteral("real.gif"));
  EXPECT_THROW(pic.LoadFromFile(QStringLiteral("real.gif")), Exception);  // not a kind it reads
  EXPECT_EQ(pic.Width(), 2);
}

// Assign gives b its own copy, so clearing a afterwards leaves b 5 pixels wide. Assign(nullptr)
// empties the picture.
TEST_F(PictureTest, AssignCopiesAndEmptyClears) {
  TPicture a, b;
  a.SetImage(Solid(5, 6, Qt::red));
  b.Assign(&a);
  a.Clear();
  EXPECT_TRUE(a.Empty());
  EXPECT_EQ(b.Width(), 5);
  b.Assign(nullptr);
  EXPECT_TRUE(b.Empty());
}

// With AutoSize on, a picture sets the width, and later width changes are ignored. The left edge
// stays where the bounds put it. Once AutoSize is off, SetWidth takes effect again.
TEST_F(PictureTest, AutoSizeImageTakesAndKeepsItsPictureSize) {
  TForm* f = nullptr;
  Application->CreateForm(f);
  auto* img = new TImage(f);
  img->SetParent(f);
  img->SetBounds(10, 20, 394, 392);  // no picture yet: keeps what it is given
  img->SetAutoSize(true);
  EXPECT_EQ(img->Width(), 394);
  TPicture lever;
  lever.SetImage(Solid(105, 105, Qt::gray));
  img->Picture()->Assign(&lever);
  EXPECT_EQ(img->Width(), 105);
  EXPECT_EQ(img->Left(), 10);
  img->SetWidth(300);
  EXPECT_EQ(img->Width(), 105);
  img->SetAutoSize(false);
  img->SetWidth(300);
  EXPECT_EQ(img->Width(), 300);
}

// Worked case: 1280x1024 stretched proportionally into 1920x1080 scales by min(1.5, 1.0547). That
// gives 1350x1080, centred at x = (1920 - 1350) / 2 = 285. Proportional without stretch only
// shrinks: 400x200 in 200x200 halves to 200x100, centred at y = 50.
TEST_F(PictureTest, DestinationRectangle) {
  struct Case {
    int pw, ph, cw, ch;
    bool center, stretch, proportional;
    QRect expected;
  } cases[] = {
      {100, 50, 200, 200, false, false, false, QRect(0, 0, 100, 50)},
      {100, 50, 200, 200, true, false, false, QRect(50, 75, 100, 50)},
      {100, 50, 200, 200, false, true, false, QRect(0, 0, 200, 200)},
      {100, 50, 200, 200, false, true, true, QRect(0, 0, 200, 100)},
      {100, 50, 200, 200, true, true, true, QRect(0, 50, 200, 100)},
      {50, 100, 200, 200, true, true, true, QRect(50, 0, 100, 200)},
      {100, 50, 200, 200, true, false, true, QRect(50, 75, 100, 50)},  // fits: no scaling
      {400, 200, 200, 200, true, false, true, QRect(0, 50, 200, 100)},  // too big: scaled down
      {1280, 1024, 1920, 1080, true, true, true, QRect(285, 0, 1350, 1080)},
  };
  // One image with no parent serves every case. Each case sets picture, bounds and flags before
  // DestRect is read.
  TImage img(nullptr);
  for (const Case& c : cases) {
    TPicture pic;
    pic.SetImage(Solid(c.pw, c.ph, Qt::white));
    img.SetPicture(&pic);
    img.SetBounds(0, 0, c.cw, c.ch);
    img.SetCenter(c.center);
    img.SetStretch(c.stretch);
    img.SetProportional(c.proportional);
    EXPECT_EQ(img.DestRect(), c.expected) << c.pw << "x" << c.ph << " in " << c.cw << "x" << c.ch;
  }
}

// QFontInfo reports the face that was actually resolved, not the name asked for. The "ARIAL" case
// shows that names match whatever their case.
TEST_F(PictureTest, EveryFamilyTheGameNamesMapsToAnInstalledFace) {
  struct Case {
    const char* family;
    const char* face;
  } cases[] = {
      {"Tahoma", "Tahoma"},
      {"Arial", "Liberation Sans"},
      {"ARIAL", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Verdana", "DejaVu Sans"},
      {"FrizQuadrataCTT", "Jura"},
      {"Dauphin", "Comfortaa"},
      {"Optima Cyr", "PT Sans Caption"},
  };
  for (const Case& c : cases) {
    TFont f;
    f.SetName(QString::fromLatin1(c.family));
    EXPECT_EQ(QFontInfo(f.ToQFont()).family(), QString::fromLatin1(c.face)) << c.family;
  }
}

// At 96 dots per inch, size = -height * 72 / 96, rounded. So -11 gives 8, size 10 gives -13.33,
// which rounds to -13, and -48 gives 36. A negative height is the em size in pixels, which is why
// pixelSize is 48.
TEST_F(PictureTest, FontHeightsAndSizesAtNinetySixDots) {
  TFont f;
  EXPECT_EQ(f.Name(), QStringLiteral("Tahoma"));
  EXPECT_EQ(f.Height(), -11);
  EXPECT_EQ(f.Size(), 8);
  f.SetSize(10);
  EXPECT_EQ(f.Height(), -13);
  f.SetHeight(-48);
  EXPECT_EQ(f.Size(), 36);
  EXPECT_EQ(f.ToQFont().pixelSize(), 48);
  f.SetName(QStringLiteral("Arial"));
  // A positive height is the whole cell, leading included. So the em size in pixels is under 20,
  // while the metrics height stays near 20.
  f.SetHeight(20);  // a cell height, leading included: the em size is smaller
  EXPECT_LT(f.PixelSize(), 20);
  EXPECT_GE(QFontMetrics(f.ToQFont()).height(), 19);
}

TEST_F(PictureTest, ColoursAsThePlatformEncodesThem) {
  // Named, plain and system colours all map to RGB. clNone gives an invalid QColor, and FromQColor
  // is the inverse of the mapping.
  EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
  EXPECT_EQ(ToQColor(0x080808), QColor(8, 8, 8));
  EXPECT_EQ(ToQColor(clGray), QColor(128, 128, 128));
  EXPECT_EQ(ToQColor(clBtnFace), QColor(240, 240, 240));
  EXPECT_FALSE(ToQColor(clNone).isValid());
  EXPECT_EQ(FromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
}

}  // namespace
