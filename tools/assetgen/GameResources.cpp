#include "assetgen/GameResources.h"

#include <QtGlobal>

// Outside any namespace: the macro declares rcc's initialiser, which lives in the global one.
static bool RegisterGamePictures()
{
    Q_INIT_RESOURCE(vq_pictures);
    return true;
}

void InitGameResources()
{
    static const bool registered = RegisterGamePictures();
    (void)registered;
}
