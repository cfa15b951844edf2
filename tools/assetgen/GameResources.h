// The pictures the windows keep in their own descriptions, compiled into the program as Qt
// resources named ":/<form class>/<component>.<ext>" (for example ":/TF/imgPlayers.png").
// `assetgen --list-resources` prints every name with its size.
#pragma once

// Registers the compiled-in pictures. The game lives in a static library, where the linker would
// drop resources nothing refers to, so the program (and every test that reads these pictures)
// calls this once before the windows are built. Calling it again does nothing.
void InitGameResources();
