#pragma once
// Keys as the platform's virtual-key codes.
#include "platform/Controls.h"

class QKeyEvent;

// The virtual-key code of a Qt key event, 0 when it has none. Letters and digits go by the
// physical key where the windowing system reports it, so a Cyrillic layout still gives 'N'.
Word VirtualKeyFromQt(const QKeyEvent& e);
// The held modifiers of a key event.
TShiftState ShiftFromKeyEvent(const QKeyEvent& e);
// The character a key gives when typed without modifiers (0 when none): letters upper-case as
// their codes are, so callers lower them themselves where needed.
QChar CharForVirtualKey(Word vk, TShiftState shift);
