// A sheet for looking at the art: the game screen and the TV screen put together from the pictures
// as the windows lay them out, then every picture on a checkerboard with its name and size.
#pragma once

#include "Catalog.h"

#include <QImage>

#include <vector>

namespace art {

QImage GameScreenPreview();  // 1280 x 720, the smallest game window
QImage TvScreenPreview();    // 1920 x 1080
QImage ContactSheet(const std::vector<Picture>& pictures, const std::vector<QImage>& images, bool previews);

}  // namespace art
