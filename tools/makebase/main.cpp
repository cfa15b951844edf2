// makebase <source.txt> <out.dat>: compiles a readable question source into a "VQQB" base.

#include "BaseWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>

namespace {

int Refuse(const QString& message)
{
    std::fprintf(stderr, "makebase: %s\n", qUtf8Printable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makebase <source.txt> <out.dat>\n");
        return 2;
    }
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QString outPath = QString::fromLocal8Bit(argv[2]);

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        return Refuse(QStringLiteral("cannot read %1: %2").arg(sourcePath, source.errorString()));
    }
    const QByteArray bytes = source.readAll();

    // Decode line by line so that bad UTF-8 is reported where it stands.
    QString text;
    const QList<QByteArray> rawLines = bytes.split('\n');
    for (int i = 0; i < rawLines.size(); ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder.decode(rawLines[i]);
        if (decoder.hasError()) {
            return Refuse(QStringLiteral("%1:%2: the line is not valid UTF-8").arg(sourcePath).arg(i + 1));
        }
        if (i > 0) {
            text.append(u'\n');
        }
        text.append(line);
    }

    QVector<makebase::Record> records;
    try {
        records = makebase::ParseSource(text);
    } catch (const makebase::ParseError& error) {
        return Refuse(QStringLiteral("%1:%2: %3").arg(sourcePath).arg(error.line).arg(error.message));
    }

    // Written whole or not at all, so a failed run never leaves half a base behind.
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(makebase::EncodeBase(records, QFileInfo(sourcePath).completeBaseName())) < 0 ||
        !out.commit()) {
        return Refuse(QStringLiteral("cannot write %1: %2").arg(outPath, out.errorString()));
    }
    std::printf("makebase: %lld questions written to %s\n", static_cast<long long>(records.size()),
                qUtf8Printable(outPath));
    return 0;
}
