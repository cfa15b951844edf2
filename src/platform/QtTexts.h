#pragma once

// Gives Qt's own texts that a player meets (the file dialog, the context menus of the edit
// boxes, the platform's standard buttons) in Russian like the rest of the game, without Qt's
// translation files. Installed once for the whole application; safe to call again.
void InstallRussianQtTexts();
