// Shared by the asset tests: a picture file's bytes are in the format its extension names (the
// game picks the decoder by the extension) and decode to the size the layouts count on.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

inline void ExpectPicture(const QByteArray& bytes, const QString& name, QSize size)
{
    const bool jpeg = name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    EXPECT_TRUE(bytes.startsWith(jpeg ? QByteArray("\xFF\xD8\xFF") : QByteArray("\x89PNG\r\n\x1A\n")))
        << name.toStdString() << " is not a " << (jpeg ? "JPEG" : "PNG") << " file";
    const QImage img = QImage::fromData(bytes, jpeg ? "JPG" : "PNG");
    ASSERT_FALSE(img.isNull()) << name.toStdString() << " does not decode";
    EXPECT_EQ(img.size(), size) << name.toStdString();
}
