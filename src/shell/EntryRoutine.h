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

// What the program does once the loop has ended: the application destroys the windows, the
// modules release what they hold (pictures, sounds, the question base) and the threads that work
// in the background end (EndBackgroundThreads).
void ShutDownGame();

// Ends the threads still running besides the main one, so that none is running or half ended
// while the process exits: the sound output's thread and device (a later sound call plays
// silently) and the idle threads of Qt's thread pool, which scales and converts pictures.
void EndBackgroundThreads();

// Has the allocator map every block from a megabyte up on its own, for the whole process. The
// host console's chat log holds megabytes of text that grow as lines arrive: a mapped block grows
// by remapping, while glibc's heap, which serves a size once a block of it has been freed, copies
// a grown block whole. Measured on a flood of chat lines, it keeps the log's peak memory lower
// and its slowest steps shorter. main() calls it first.
void KeepBigBlocksMapped();
