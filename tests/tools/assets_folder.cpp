// The generated game folder: every file the loading reads is there under the name the game spells
// it (through the game's own path resolver), each picture in its format and at the size the screens
// lay it out with; and drawing the pictures again gives the same bytes.

#include "assets_picture.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Expected {
    QString name;  // as the game spells it
    QSize size;    // empty for files that are not pictures
};

QString N(int n)
{
    return QString::number(n);
}

// The files the loading screen checks, in its order.
std::vector<Expected> CheckedFiles()
{
    std::vector<Expected> files{{QStringLiteral("base\\main.dat"), {}}};
    for (int i = 0; i <= 20; ++i) files.push_back({"data\\" + N(i) + "sec.png", {92, 101}});
    for (int j = 0; j <= 11; ++j) files.push_back({"data\\рычаг_" + N(j) + ".png", {105, 105}});
    for (int k = 1; k <= 56; ++k) files.push_back({"data\\pulse\\pulse_" + N(k) + ".png", {106, 106}});
    for (int n = 1; n <= 4; ++n) files.push_back({"data\\splash-" + N(n) + ".png", {1280, 1024}});
    files.push_back({QStringLiteral("data\\final.png"), {1280, 1024}});
    for (const char* light : {"red", "base", "blue", "white", "black"})
        files.push_back({QStringLiteral("data\\%1.png").arg(QLatin1String(light)), {160, 160}});
    files.push_back({QStringLiteral("data\\place.png"), {394, 392}});
    files.push_back({QStringLiteral("data\\place_red_zero.png"), {394, 392}});
    files.push_back({QStringLiteral("data\\menu_bg.jpg"), {1920, 1080}});
    files.push_back({QStringLiteral("sounds\\question_clear.ogg"), {}});
    for (const char* s : {"20sec", "bg2",   "bg3",      "bg4",          "chosen",  "closing",  "endround", "fall",
                          "fall_with_host", "false", "final", "intro_Take_2", "intro",   "mexclose", "mexopen",  "money",
                          "openhole",       "openround", "players", "question", "round", "safe", "true"})
        files.push_back({QStringLiteral("sounds\\vq_%1.ogg").arg(QLatin1String(s)), {}});
    return files;
}

// What the picture cache and the sound loader read beyond the check.
std::vector<Expected> FilesBeyondTheCheck()
{
    std::vector<Expected> files;
    for (const char* s : {"Next_Question", "vq_bg1", "vq_bg5", "vq_bg6", "vq_nextq", "vq_notfall"})
        files.push_back({QStringLiteral(".\\sounds\\%1.ogg").arg(QLatin1String(s)), {}});
    files.push_back({QStringLiteral("data\\vq_quest.png"), {856, 219}});
    files.push_back({QStringLiteral("Data\\Place_red_zero2.png"), {394, 392}});
    files.push_back({QStringLiteral("Data\\quest_correct.png"), {856, 219}});
    files.push_back({QStringLiteral("Data\\quest_incorrect.png"), {856, 219}});
    files.push_back({QStringLiteral("Data\\рычаг_12.png"), {105, 105}});
    return files;
}

// The cache's own spellings of the pictures the check names in lower case, and the hatch lights
// as the game start loads them.
std::vector<Expected> LoaderSpellings()
{
    std::vector<Expected> files;
    for (int k = 1; k <= 4; ++k) files.push_back({"Data\\splash-" + N(k) + ".png", {1280, 1024}});
    files.push_back({QStringLiteral("Data\\Final.png"), {1280, 1024}});
    files.push_back({QStringLiteral("Data\\Place_red_zero.png"), {394, 392}});
    files.push_back({QStringLiteral("Data\\menu_bg.jpg"), {1920, 1080}});
    for (const char* light : {"Black", "Base", "Blue", "Red", "White"})
        files.push_back({QStringLiteral("Data\\%1.png").arg(QLatin1String(light)), {160, 160}});
    for (int i = 0; i <= 12; ++i) files.push_back({"Data\\рычаг_" + N(i) + ".png", {105, 105}});
    return files;
}

class GameFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(QStringLiteral(VQ_GAME_DIR))); }

    static void ExpectPresent(const std::vector<Expected>& files)
    {
        for (const Expected& e : files) {
            SCOPED_TRACE(e.name.toStdString());
            QFile file(ResolvePath(e.name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing";
            const QByteArray bytes = file.readAll();
            EXPECT_GT(bytes.size(), 0);
            if (!e.size.isEmpty()) ExpectPicture(bytes, e.name, e.size);
        }
    }
};

TEST_F(GameFolder, HoldsEveryFileTheLoadingChecks)
{
    const std::vector<Expected> files = CheckedFiles();
    ASSERT_EQ(files.size(), 127u);
    ExpectPresent(files);
}

TEST_F(GameFolder, HoldsTheFilesTheLoadingReadsBeyondTheCheck)
{
    const std::vector<Expected> files = FilesBeyondTheCheck();
    ASSERT_EQ(files.size(), 11u);
    ExpectPresent(files);
}

TEST_F(GameFolder, AnswersToTheLoadersOwnSpellings)
{
    ExpectPresent(LoaderSpellings());
}

// The build gives the folder its first-start settings (or leaves the player's own).
TEST_F(GameFolder, HoldsASettingsFile)
{
    EXPECT_TRUE(QFileInfo(QStringLiteral("settings.cfg")).isFile());
}

TEST_F(GameFolder, FoldersAreLowerCase)
{
    for (const char* dir : {"data", "data/pulse", "sounds"}) EXPECT_TRUE(QDir(QString::fromLatin1(dir)).exists()) << dir;
}

TEST_F(GameFolder, LeverMovesFromRestToPulled)
{
    QImage rest(ResolvePath(QStringLiteral("data\\рычаг_0.png")));
    QImage pulled(ResolvePath(QStringLiteral("data\\рычаг_12.png")));
    ASSERT_FALSE(rest.isNull());
    ASSERT_FALSE(pulled.isNull());
    // The knob stands up at rest and out to the right when pulled.
    auto inkIn = [](const QImage& img, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qAlpha(img.pixel(x, y)) > 200;
        return n;
    };
    const QRect top(30, 0, 40, 30), right(75, 60, 30, 40);
    EXPECT_GT(inkIn(rest, top), 100);
    EXPECT_EQ(inkIn(rest, right), 0);
    EXPECT_GT(inkIn(pulled, right), 100);
    EXPECT_EQ(inkIn(pulled, top), 0);
}

QByteArray Digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every picture the build made, relative to its folder.
QStringList Pictures(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".jpg")))
            out << QDir(root).relativeFilePath(path);
    }
    out.sort();
    return out;
}

TEST(AssetGen, DrawsTheSameBytesAgain)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcess gen;
    // Another thread count changes the order of work, never the pictures.
    gen.start(QStringLiteral(VQ_BUILD_DIR "/tools/assetgen/assetgen"),
              {QStringLiteral("--no-sounds"), QStringLiteral("--threads"), QStringLiteral("3"), QStringLiteral("--game-dir"),
               tmp.path() + QStringLiteral("/game"), QStringLiteral("--resources-dir"), tmp.path() + QStringLiteral("/resources")});
    ASSERT_TRUE(gen.waitForFinished(120000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    for (const QString& root : {QStringLiteral("game"), QStringLiteral("resources")}) {
        const QString built = QStringLiteral(VQ_BUILD_DIR "/") + root, again = tmp.path() + QLatin1Char('/') + root;
        const QStringList names = Pictures(built);
        EXPECT_EQ(names, Pictures(again));
        EXPECT_GT(names.size(), 40);
        for (const QString& name : names)
            EXPECT_EQ(Digest(built + QLatin1Char('/') + name), Digest(again + QLatin1Char('/') + name)) << name.toStdString();
    }
}

}  // namespace
