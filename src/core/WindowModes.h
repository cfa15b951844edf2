#pragma once
// The stored window mode (full screen or the windowed bounds of the settings) applied to a form.
class TForm;

// Every window these functions place lies wholly on one display: no larger than the part of it
// left to windows (full screen: the whole display), no smaller than the stored minimum size
// (1280 x 720) where the display allows it, and moved onto it. The form's minimum size follows.
//
// Full screen: no border, the primary display's area. Windowed: a sizeable border and the stored
// bounds, fitted onto the display they lie on (a display that is gone: the nearest one).
void ApplyWindowMode(TForm* form);
// Unless in full screen, keeps the form's bounds as the stored window bounds (in memory only).
// A window that still stands where ApplyWindowMode put it keeps the stored values as they are, so
// bounds that had to be fitted onto this display are the user's again on a larger one.
void SaveWindowGeometry(TForm* form);
// Fits a form that was moved or resized back onto its display.
void ClampToScreen(TForm* form);
// Switches between full screen and window, then applies the mode to the form.
void ToggleFullScreen(TForm* form);
