// A test form drawn headless: Cyrillic text in the mapped fonts over pictures with transparency.
#include "support/Harness.h"

#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest-spi.h>
#include <QRadialGradient>

namespace {

class ScreenshotTest : public vqtest::GuiTest {};

TEST_F(ScreenshotTest, CyrillicLabelsOverTransparentPictures) {
  TForm* form = nullptr;
  Application->CreateForm(form);
  form->SetCaption(QStringLiteral("Варновик"));
  form->SetBorderStyle(bsNone);
  form->SetClientWidth(640);
  form->SetClientHeight(360);
  form->SetColor(clBlack);
  form->Font().SetColor(clWhite);

  // A striped background and over it a round glow whose alpha falls off to nothing.
  QImage back(640, 360, QImage::Format_ARGB32);
  back.fill(QColor(20, 20, 30));
  {
    QPainter p(&back);
    for (int x = 0; x < 640; x += 40) p.fillRect(x, 0, 20, 360, QColor(30, 60, 140));
  }
  QImage glow(300, 300, QImage::Format_ARGB32);
  glow.fill(Qt::transparent);
  {
    QPainter p(&glow);
    QRadialGradient g(150, 150, 150);
    g.setColorAt(0, QColor(255, 200, 0, 255));
    g.setColorAt(1, QColor(255, 200, 0, 0));
    p.fillRect(glow.rect(), g);
  }
  auto* imgBack = new TImage(form);
  imgBack->SetParent(form);
  imgBack->SetAlign(alClient);
  imgBack->Picture()->SetImage(back);
  auto* imgGlow = new TImage(form);
  imgGlow->SetParent(form);
  imgGlow->SetBounds(170, 30, 300, 300);
  imgGlow->SetTransparent(true);
  imgGlow->Picture()->SetImage(glow);

  const struct {
    const char* family;
    int height;
    TFontStyles style;
  } faces[] = {{"Tahoma", -16, fsBold},      {"Arial", -16, fsBold},   {"Verdana", -14, 0},
               {"FrizQuadrataCTT", -23, 0}, {"Dauphin", -32, 0},      {"Optima Cyr", -24, 0}};
  int top = 10;
  std::vector<TLabel*> labels;
  for (const auto& face : faces) {
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetTransparent(true);
    l->Font().SetName(QString::fromLatin1(face.family));
    l->Font().SetHeight(face.height);
    l->Font().SetStyle(face.style);
    l->Font().SetColor(clWhite);
    l->SetLeft(20);
    l->SetTop(top);
    l->SetCaption(QStringLiteral("%1: Съешь же ещё этих мягких булок — 1 000 000").arg(QString::fromLatin1(face.family)));
    top += l->Height() + 8;
    labels.push_back(l);
  }
  auto* money = new TLabel(form);
  money->SetParent(form);
  money->SetAlignment(taRightJustify);
  money->SetBounds(400, 320, 220, 30);
  money->Font().SetName(QStringLiteral("Dauphin"));
  money->Font().SetHeight(-24);
  money->Font().SetColor(clLime);
  money->SetCaption(QStringLiteral("250000"));  // not transparent: its own black box
  money->SetColor(clBlack);

  form->Show();
  const QString path = vqtest::SaveScreenshot(form, QStringLiteral("platform-cyrillic-fonts"));
  EXPECT_TRUE(QFileInfo::exists(path));
  const QImage shot = vqtest::Grab(form);
  ASSERT_EQ(shot.size(), QSize(640, 360));
  // The glow's centre is opaque yellow, its rim lets the stripes show through.
  EXPECT_GT(qRed(shot.pixel(320, 180)), 200);
  const QRgb rim = shot.pixel(170 + 150 + 105, 30 + 150 + 30);
  EXPECT_GT(qRed(rim), 30);
  EXPECT_LT(qRed(rim), 255);
  // Text is drawn: the first label's line holds white pixels on a dark background.
  int white = 0;
  for (int x = 20; x < 20 + labels[0]->Width(); ++x)
    for (int y = labels[0]->Top(); y < labels[0]->Top() + labels[0]->Height(); ++y)
      if (qGray(shot.pixel(x, y)) > 200) ++white;
  EXPECT_GT(white, 50);
  // The opaque label paints its box black, whatever lies under it.
  EXPECT_EQ(shot.pixel(money->Left() + 1, money->Top() + 1), qRgb(0, 0, 0));
}

// The pictures go to this build's own folder, and one that cannot be written fails the test
// rather than leaving a path to a file that is not there.
TEST_F(ScreenshotTest, SavesUnderTheBuildFolderAndFailsWhenItCannot) {
  TForm* form = nullptr;
  Application->CreateForm(form);
  form->SetClientWidth(64);
  form->SetClientHeight(32);
  const QString path = vqtest::SaveScreenshot(form, QStringLiteral("platform-small-form"));
  EXPECT_EQ(path, QStringLiteral(VQ_BUILD_DIR "/screenshots/platform-small-form.png"));
  EXPECT_EQ(QImage(path).size(), QSize(64, 32));

  QString failed = QStringLiteral("unset");
  EXPECT_NONFATAL_FAILURE(failed = vqtest::SaveScreenshot(form, QStringLiteral("no-such-folder/picture")),
                          "could not save the screenshot");
  EXPECT_TRUE(failed.isEmpty());
}

}  // namespace
