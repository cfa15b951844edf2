#pragma once
// The program's start: the application object, its title, the seven windows in their order, the
// message loop, and the error box for whatever escapes all that.

// Creates the seven windows in order: SplashForm (the main window), MenuForm, SettingsForm,
// AboutForm, F, fHostModeNew, fTVScreen.
void CreateGameWindows();

// Initialises the application, sets the title "Варновик", creates the windows and runs the
// message loop until the application is asked to end. An exception that escapes is shown in the
// platform's error box (an empty text for one outside the platform's exception class). Always 0.
int RunGame();

// What the program does once the loop has ended: the application destroys the windows and the
// modules release what they hold (pictures, sounds, the question base).
void ShutDownGame();
