// The TV screen's stored pictures cost no pixels until they are drawn: the hidden holders stay
// encoded through every layout, and a picture decoded late is the picture decoded at once.
#include "support/GameFixture.h"

#include "assetgen/GameResources.h"

namespace {

class TVPicturesTest : public vqtest::GameTest {};

TEST_F(TVPicturesTest, HiddenHoldersKeepNoPixelsThroughEveryLayout) {
  TfTVScreen* tv = fTVScreen;
  TImage* holders[] = {tv->__imgLayoutRound1, tv->__imgLayoutRound2,   tv->__imgLayoutRound3,
                       tv->__imgLayoutRoundDuel, tv->__imgLayoutRoundFinal, tv->__imgQNormal,
                       tv->__imgQCorrect,       tv->__imgQWrong};
  for (TImage* h : holders) EXPECT_FALSE(h->Picture()->Decoded()) << h->Name().toStdString();
  EXPECT_FALSE(tv->imgBackground->Picture()->Decoded());

  ASSERT_TRUE(StartGame());
  tv->Show();
  for (int p = 1; p <= 5; ++p) F->isPlayerInGame[size_t(p)] = true;
  for (int layout = 1; layout <= 5; ++layout) {
    TVScreenSetRoundLayout(layout);
    vqtest::Grab(tv);  // draws the window, so what it shows is decoded
  }
  TVScreenSetDuelLayout(0, 1);
  TVScreenShowQuestion(QStringLiteral("Вопрос?"));
  tv->imgQuestionBar->Picture()->Assign(tv->__imgQWrong->Picture());
  vqtest::Grab(tv);
  for (TImage* h : holders) EXPECT_FALSE(h->Picture()->Decoded()) << h->Name().toStdString();
  EXPECT_TRUE(tv->imgBackground->Picture()->Decoded());
  EXPECT_TRUE(tv->imgPlayers->Picture()->Decoded());
  EXPECT_TRUE(tv->imgQuestionBar->Picture()->Decoded());
  // What it drew is the holder's picture.
  EXPECT_TRUE(tv->imgPlayers->Picture()->Image() == tv->__imgLayoutRoundDuel->Picture()->Image());
}

TEST_F(TVPicturesTest, AStoredPictureDecodedLateIsThePictureDecodedAtOnce) {
  InitGameResources();
  for (const char* name : {":/TfTVScreen/imgBackground.jpg", ":/TfTVScreen/__imgLayoutRound2.png",
                           ":/TfTVScreen/imgAnswer4.png", ":/TF/imgPlayers.png"}) {
    const QString file = QString::fromLatin1(name);
    TPicture late;
    int changes = 0;
    late.OnChange = [&] { ++changes; };
    late.LoadFromFile(file);
    EXPECT_EQ(changes, 1);
    const QImage now = TPicture::Decode(file);
    EXPECT_FALSE(late.Empty());
    EXPECT_FALSE(late.Decoded());
    EXPECT_EQ(late.Width(), now.width()) << name;
    EXPECT_EQ(late.Height(), now.height()) << name;

    // A copy of it stays encoded too, and both draw the same pixels.
    TPicture copy;
    copy.OnChange = [&] { ++changes; };
    copy.Assign(late);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(copy.Decoded());
    EXPECT_EQ(copy.Width(), now.width());
    EXPECT_TRUE(copy.Image() == now) << name;
    EXPECT_FALSE(late.Decoded());
    EXPECT_TRUE(late.Image() == now) << name;
    EXPECT_EQ(late.Image().format(), QImage::Format_ARGB32_Premultiplied);

    copy.Clear();
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.Width(), 0);
    copy.SetImage(now);
    EXPECT_TRUE(copy.Decoded());
  }
  // The errors of loading stay where they were.
  TPicture p;
  EXPECT_THROW(p.LoadFromFile(QStringLiteral(":/TfTVScreen/nothing.png")), EFileError);
  EXPECT_THROW(p.LoadFromFile(QStringLiteral(":/TfTVScreen/imgBackground.gif")), Exception);
  EXPECT_TRUE(p.Empty());
}

}  // namespace
