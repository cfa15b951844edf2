// assetgen: draws every picture of the game and synthesises its sounds.
//
//   assetgen --game-dir DIR [--no-sounds]   the game folder: DIR/data, DIR/data/pulse, DIR/sounds
//   assetgen --resources-dir DIR            the windows' own pictures and DIR/vq_pictures.qrc
//   assetgen --list-resources               the compiled-in resource names with their sizes
//   assetgen --contact-sheet OUT.png [TEXT] the game and TV screens put together, then every picture
//                                           (only those whose name holds TEXT, without the screens)
//   --threads N                             drawing threads (default: the machine's cores, at most 8)
//
// The output is the same bytes at every run: fixed seeds, fonts loaded from their files, no dates.

#include "Canvas.h"
#include "Catalog.h"
#include "ContactSheet.h"
#include "Sounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

void Fail(const QString& message)
{
    std::fprintf(stderr, "assetgen: %s\n", message.toLocal8Bit().constData());
}

// Draws every picture on a few threads and hands each to `use` (called on the drawing thread).
// Each picture depends on nothing but its own function, so the order of work changes nothing.
bool DrawAll(const std::vector<art::Picture>& pictures, int threads,
             const std::function<bool(size_t, const QImage&, QString*)>& use, QString* error)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto work = [&] {
        for (size_t i = next++; i < pictures.size() && !failed; i = next++) {
            const art::Picture& pic = pictures[i];
            const QImage img = pic.draw();
            QString why;
            if (img.size() != pic.size)
                why = QStringLiteral("%1 came out %2 x %3, not %4 x %5")
                          .arg(pic.path)
                          .arg(img.width())
                          .arg(img.height())
                          .arg(pic.size.width())
                          .arg(pic.size.height());
            else if (!use(i, img, &why) && why.isEmpty())
                why = QStringLiteral("%1 failed").arg(pic.path);
            if (!why.isEmpty()) {
                std::lock_guard<std::mutex> lock(errorLock);
                if (!failed.exchange(true)) *error = why;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return !failed;
}

bool WritePictures(const std::vector<art::Picture>& pictures, const QString& dir, int threads, QString* error)
{
    for (const art::Picture& pic : pictures) {
        const QString folder = QFileInfo(dir + QLatin1Char('/') + pic.path).absolutePath();
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("cannot create %1").arg(folder);
            return false;
        }
    }
    return DrawAll(
        pictures, threads,
        [&](size_t i, const QImage& img, QString* why) {
            return art::Save(img, dir + QLatin1Char('/') + pictures[i].path, why);
        },
        error);
}

bool WriteResourceFile(const std::vector<art::Picture>& pictures, const QString& dir, QString* error)
{
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const art::Picture& pic : pictures) qrc += "  <file>" + pic.path.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    const QString path = dir + QLatin1Char('/') + QString::fromLatin1(art::kResourceFile);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(qrc) != qrc.size()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Fonts need an application object, not a screen; a private runtime folder spares the build
    // log Qt's complaint about a missing one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();

    QString gameDir, resourcesDir, sheetPath, sheetFilter;
    bool sounds = true, list = false;
    int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == QLatin1String("--game-dir")) {
            gameDir = value();
        } else if (a == QLatin1String("--resources-dir")) {
            resourcesDir = value();
        } else if (a == QLatin1String("--no-sounds")) {
            sounds = false;
        } else if (a == QLatin1String("--list-resources")) {
            list = true;
        } else if (a == QLatin1String("--contact-sheet")) {
            sheetPath = value();
            if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"))) sheetFilter = args[++i];
        } else if (a == QLatin1String("--threads")) {
            threads = std::clamp(value().toInt(), 1, 64);
        } else {
            Fail(QStringLiteral("unknown argument %1 (see the head of tools/assetgen/main.cpp)").arg(a));
            return 2;
        }
    }
    if (gameDir.isEmpty() && resourcesDir.isEmpty() && sheetPath.isEmpty() && !list) {
        Fail(QStringLiteral("nothing to do: give --game-dir, --resources-dir, --list-resources or --contact-sheet"));
        return 2;
    }
    art::LoadFonts();

    if (list) {
        for (const art::Picture& pic : art::FormPictures())
            std::printf(":/%s %dx%d\n", pic.path.toUtf8().constData(), pic.size.width(), pic.size.height());
    }

    QString error;
    if (!gameDir.isEmpty()) {
        // The sounds are made on their own thread while the pictures are drawn.
        bool soundsOk = true;
        QString soundError;
        std::thread soundThread;
        if (sounds) {
            const QString soundsDir = gameDir + QStringLiteral("/sounds");
            soundThread = std::thread([&, soundsDir] { soundsOk = WriteSounds(soundsDir, &soundError); });
        }
        const bool picturesOk = WritePictures(art::GameFolderPictures(), gameDir, std::max(1, threads - (sounds ? 1 : 0)), &error);
        if (soundThread.joinable()) soundThread.join();
        if (!picturesOk) {
            Fail(error);
            return 1;
        }
        if (!soundsOk) {
            Fail(soundError);
            return 1;
        }
    }
    if (!resourcesDir.isEmpty()) {
        const std::vector<art::Picture> pictures = art::FormPictures();
        if (!WritePictures(pictures, resourcesDir, threads, &error) ||
            !WriteResourceFile(pictures, resourcesDir, &error)) {
            Fail(error);
            return 1;
        }
    }
    if (!sheetPath.isEmpty()) {
        std::vector<art::Picture> pictures = art::GameFolderPictures();
        for (art::Picture& pic : art::FormPictures()) {
            pic.path.prepend(QStringLiteral(":/"));
            pictures.push_back(std::move(pic));
        }
        if (!sheetFilter.isEmpty())
            pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                          [&](const art::Picture& pic) { return !pic.path.contains(sheetFilter); }),
                           pictures.end());
        std::vector<QImage> images(pictures.size());
        if (!DrawAll(
                pictures, threads,
                [&](size_t i, const QImage& img, QString*) {
                    images[i] = img;
                    return true;
                },
                &error) ||
            !art::Save(art::ContactSheet(pictures, images, sheetFilter.isEmpty()), sheetPath, &error)) {
            Fail(error);
            return 1;
        }
    }
    return 0;
}
