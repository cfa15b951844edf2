#pragma once
// The stored window mode (full screen or the windowed bounds of the settings) applied to a form.
class TForm;

// Full screen: no border, the screen's size at 0, 0. Windowed: a sizeable border and the stored
// bounds. The form's own size constraints still hold in both.
void ApplyWindowMode(TForm* form);
// Unless in full screen, keeps the form's bounds as the stored window bounds (in memory only).
void SaveWindowGeometry(TForm* form);
// Moves a form that stands above or left of the screen's edge back to 0.
void ClampToScreen(TForm* form);
// Switches between full screen and window, then applies the mode to the form.
void ToggleFullScreen(TForm* form);
