// The pictures the windows keep in their own descriptions, compiled into the program: each is
// there under ":/<form class>/<component>", in its format, at the size the layouts count on.

#include "assetgen/GameResources.h"
#include "assets_picture.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pairs a resource path with the width and height its picture must decode to; ExpectPicture also
// uses the path's extension to choose between the JPEG and PNG checks.
struct Stored {
    QString name;
    QSize size;
};

// Builds the 50 expected pictures. The loops expand numbered families; for example, n = 1 to 5
// yields imgPlayer1.png through imgPlayer5.png under :/TF, each 31 by 29.
std::vector<Stored> StoredPictures()
{
    std::vector<Stored> all;
    // Appends by reference into all, so the order of the add calls is the order the test checks
    // and reports them in.
    auto add = [&](const QString& name, int w, int h) { all.push_back({name, QSize(w, h)}); };
    for (int n = 1; n <= 5; ++n) {
        add(QStringLiteral(":/TF/imgPlayer%1.png").arg(n), 31, 29);
        add(QStringLiteral(":/TF/imgNumber%1.png").arg(n), 31, 29);
        add(QStringLiteral(":/TfTVScreen/imgAnswer%1.png").arg(n), 31, 29);
    }
    add(QStringLiteral(":/TF/imgPlayers.png"), 328, 497);
    add(QStringLiteral(":/TF/imgQuestion.png"), 856, 219);
    add(QStringLiteral(":/TF/imgChAnsLeft.png"), 18, 40);
    // One pixel wide and as tall as the two end pieces on either side of it.
    add(QStringLiteral(":/TF/imgChoosenAnswer.png"), 1, 40);
    add(QStringLiteral(":/TF/imgChAnsRight.png"), 18, 40);
    add(QStringLiteral(":/TF/imgTicker.png"), 128, 128);
    add(QStringLiteral(":/TF/imgTimer.png"), 92, 101);
    add(QStringLiteral(":/TF/imgPulseBar.png"), 122, 122);
    add(QStringLiteral(":/TF/imgPulse.png"), 106, 106);
    add(QStringLiteral(":/TF/imgTotalPrize.png"), 533, 65);
    add(QStringLiteral(":/TF/imgBorder.png"), 1280, 143);
    add(QStringLiteral(":/TF/imgContGame.png"), 288, 48);
    add(QStringLiteral(":/TF/imgTakeAMoney.png"), 288, 48);
    add(QStringLiteral(":/TSplashForm/imgMainBG.jpg"), 1920, 1080);
    add(QStringLiteral(":/TSplashForm/imgSplash.png"), 1280, 205);
    add(QStringLiteral(":/TMenuForm/imgRulesBgUp.png"), 1, 50);
    add(QStringLiteral(":/TMenuForm/imgRulesBgDown.png"), 1, 50);
    add(QStringLiteral(":/TfTVScreen/imgBackground.jpg"), 1920, 1080);
    add(QStringLiteral(":/TfTVScreen/imgPlayers.png"), 1920, 1080);
    add(QStringLiteral(":/TfTVScreen/imgQuestionBar.png"), 1402, 342);
    // Yields __imgLayoutRound1.png through __imgLayoutRoundFinal.png, each at the full 1920 by
    // 1080 of the TV screen.
    for (const char* layout : {"Round1", "Round2", "Round3", "RoundDuel", "RoundFinal"})
        add(QStringLiteral(":/TfTVScreen/__imgLayout%1.png").arg(QLatin1String(layout)), 1920, 1080);
    add(QStringLiteral(":/TfTVScreen/imgTimerBar.png"), 150, 150);
    add(QStringLiteral(":/TfTVScreen/imgTicker.png"), 92, 101);
    // Yields __imgQNormal.png, __imgQCorrect.png and __imgQWrong.png at 1402 by 342, the same size
    // as imgQuestionBar above.
    for (const char* bar : {"QNormal", "QCorrect", "QWrong"})
        add(QStringLiteral(":/TfTVScreen/__img%1.png").arg(QLatin1String(bar)), 1402, 342);
    add(QStringLiteral(":/TfTVScreen/imgInteractivePulseBar.png"), 122, 122);
    add(QStringLiteral(":/TfTVScreen/imgInteractivePulse.png"), 106, 106);
    add(QStringLiteral(":/TfTVScreen/imgChosenAnswerLeft.png"), 14, 51);
    add(QStringLiteral(":/TfTVScreen/imgChosenAnswerRight.png"), 14, 51);
    add(QStringLiteral(":/TfTVScreen/imgChosenAnswerFill.png"), 1, 51);
    return all;
}

class Resources : public ::testing::Test {
protected:
    // Every test in this fixture starts after one InitGameResources call, so the test at 101 makes
    // a second one.
    void SetUp() override { InitGameResources(); }
};

TEST_F(Resources, EveryStoredPictureIsCompiledInAtItsSize)
{
    for (const Stored& s : StoredPictures()) {
        SCOPED_TRACE(s.name.toStdString());
        QFile file(s.name);
        // An ASSERT ends the whole test, so the first picture that cannot be opened stops the
        // later entries from being checked.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "not compiled in";
        ExpectPicture(file.readAll(), s.name, s.size);
    }
}

TEST_F(Resources, InitialisingTwiceIsHarmless)
{
    // This is the second call after SetUp's; one known picture must still load at its listed size.
    InitGameResources();
    EXPECT_EQ(QImage(QStringLiteral(":/TF/imgPlayers.png")).size(), QSize(328, 497));
}

// Black strips: 18 opaque rows next to the rules panel, 13 rows fading down to alpha 125 and 19
// rows at 125 farthest from it. The upper strip has the panel below it, the lower one above.
TEST_F(Resources, RulesStripsFadeAwayFromThePanel)
{
    // For the upper strip, distance d maps to row 49 - d, so d = 0 is its bottom row next to the
    // panel below; the lower strip uses row d directly.
    for (const bool above : {true, false}) {
        const QImage strip(above ? QStringLiteral(":/TMenuForm/imgRulesBgUp.png") : QStringLiteral(":/TMenuForm/imgRulesBgDown.png"));
        ASSERT_EQ(strip.size(), QSize(1, 50));
        // 256 is never compared; the first EXPECT_LT runs at d = 18 against the 255 left by row
        // 17.
        int previous = 256;
        for (int d = 0; d < 50; ++d) {  // d: rows away from the panel
            const QRgb px = strip.pixel(0, above ? 49 - d : d);
            SCOPED_TRACE(::testing::Message() << (above ? "up" : "down") << " row " << d);
            // The OR of the three channels is zero only when each one is zero, that is, pure
            // black.
            EXPECT_EQ(qRed(px) | qGreen(px) | qBlue(px), 0);
            const int a = qAlpha(px);
            // The three bands are rows 0 to 17 (18 opaque), 18 to 30 (13 strictly falling, not
            // below 125) and 31 to 49 (19 at exactly 125), together 50.
            if (d < 18) {
                EXPECT_EQ(a, 255);
            } else if (d < 31) {
                EXPECT_LT(a, previous);
                EXPECT_GE(a, 125);
            } else {
                EXPECT_EQ(a, 125);
            }
            previous = a;
        }
    }
}

// The logo and the TV layouts lie over other pictures: their corners must be see-through.
TEST_F(Resources, OverlaysAreTransparentAroundTheirContent)
{
    // Only the two top corners, (0, 0) and (width - 1, 0), are checked on each picture.
    for (const char* name : {":/TSplashForm/imgSplash.png", ":/TfTVScreen/__imgLayoutRound1.png", ":/TfTVScreen/imgPlayers.png",
                             ":/TF/imgBorder.png", ":/TF/imgPulse.png"}) {
        const QImage img(QString::fromLatin1(name));
        ASSERT_FALSE(img.isNull()) << name;
        // A picture without an alpha channel reports 255 from qAlpha, so this is checked on its
        // own first.
        EXPECT_TRUE(img.hasAlphaChannel()) << name;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, 0)), 0) << name;
    }
}

// The five rows of the player panel sit every 83 px; the badges carry five different digits.
TEST_F(Resources, PlayerPanelHasFiveBarsAndBadgesDiffer)
{
    const QImage panel(QStringLiteral(":/TF/imgPlayers.png"));
    for (int i = 0; i < 5; ++i) {
        // Bar i is sampled at its middle, y = 83 * i + 41, and the gap at its last row, y = 83 * i
        // + 82; for i = 2 that is 207 (opaque) and 248 (alpha below 200).
        EXPECT_EQ(qAlpha(panel.pixel(164, 83 * i + 41)), 255) << "bar " << i;
        EXPECT_LT(qAlpha(panel.pixel(164, 83 * i + 82)), 200) << "gap after bar " << i;
    }
    // Each pair a < b is compared once, giving 10 pairs per family; QImage equality compares
    // pixels, so two identical badges fail.
    for (const char* form : {":/TF/imgNumber", ":/TfTVScreen/imgAnswer", ":/TF/imgPlayer"})
        for (int a = 1; a <= 5; ++a)
            for (int b = a + 1; b <= 5; ++b)
                EXPECT_NE(QImage(QString::fromLatin1(form) + QString::number(a) + QStringLiteral(".png")),
                          QImage(QString::fromLatin1(form) + QString::number(b) + QStringLiteral(".png")))
                    << form << a << " and " << b;
}

}  // namespace
