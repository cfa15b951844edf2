// What assetgen writes: every picture with its file name (relative to its output folder), its size
// and the function that draws it.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace art {

struct Picture {
    QString path;  // "data/place.png" in the game folder, "TF/imgPlayers.png" in the resources
    QSize size;
    std::function<QImage()> draw;
};

// The pictures of the game folder, under the names the game loads them by.
std::vector<Picture> GameFolderPictures();
// The pictures the windows keep in their descriptions, as "<form class>/<component>.<ext>"; each is
// compiled in as the resource ":/<form class>/<component>.<ext>".
std::vector<Picture> FormPictures();

// The name of the resource file assetgen writes next to the form pictures, and rcc's name for it.
inline const char* const kResourceFile = "vq_pictures.qrc";

}  // namespace art
