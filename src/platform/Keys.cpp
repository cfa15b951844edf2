/*
 * Turns Qt key events into Windows-style virtual key codes and modifier sets, and turns a virtual
 * key back into the character it types. Letters and digits are mapped by physical key position
 * when the windowing system gives an evdev scan code. Otherwise they are mapped from the Qt key,
 * and Cyrillic letters are moved to the Latin key that carries them, so a Russian layout gives the
 * same codes as an English one.
 */
#include "platform/Keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// Physical keys by evdev code (the X11 key code minus 8), for letters and the digit row.
Word FromEvdev(quint32 code) {
  static const char row1[] = "QWERTYUIOP";  // 16..25
  static const char row2[] = "ASDFGHJKL";   // 30..38
  static const char row3[] = "ZXCVBNM";     // 44..50
  // Evdev codes 2 to 10 are the digit keys 1 to 9 and 11 is 0. For example, code 4 gives '3'.
  if (code >= 2 && code <= 10) return Word('1' + (code - 2));
  if (code == 11) return Word('0');
  if (code >= 16 && code <= 25) return Word(row1[code - 16]);
  if (code >= 30 && code <= 38) return Word(row2[code - 30]);
  if (code >= 44 && code <= 50) return Word(row3[code - 44]);
  return 0;
}

// The Latin key that carries a Cyrillic letter on the standard Russian layout.
Word FromCyrillic(char16_t upper) {
  static const char16_t cyr[] = u"ЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ";
  static const char lat[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
  // The two tables match by index: 'Й' is at index 0 and gives lat[0], 'Q'. Letters outside the
  // table give 0.
  for (int i = 0; cyr[i]; ++i)
    if (cyr[i] == upper) return Word(lat[i]);
  return 0;
}

// Shifted digit-row symbols of the US layout.
Word FromShiftedDigit(int key) {
  static const char sym[] = ")!@#$%^&*(";
  // sym[d] is the symbol on digit d, so '!' gives '1' and ')' gives '0'.
  for (int d = 0; d < 10; ++d)
    if (key == sym[d]) return Word('0' + d);
  return 0;
}

}  // namespace

TShiftState ShiftFromKeyEvent(const QKeyEvent& e) {
  TShiftState s;
  if (e.modifiers() & Qt::ShiftModifier) s << ssShift;
  if (e.modifiers() & Qt::AltModifier) s << ssAlt;
  if (e.modifiers() & Qt::ControlModifier) s << ssCtrl;
  return s;
}

Word VirtualKeyFromQt(const QKeyEvent& e) {
  const int key = e.key();
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  // Keypad digits are checked before the switch and the digit fallback below, so they become
  // VK_NUMPAD codes rather than '0' to '9'.
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return Word(VK_NUMPAD0 + (key - Qt::Key_0));
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // The operator keys give codes only from the keypad. Otherwise they fall through, reach no
    // later rule and return 0.
    case Qt::Key_Asterisk: if (keypad) return VK_MULTIPLY; break;
    case Qt::Key_Plus: if (keypad) return VK_ADD; break;
    case Qt::Key_Minus: if (keypad) return VK_SUBTRACT; break;
    case Qt::Key_Slash: if (keypad) return VK_DIVIDE; break;
    default: break;
  }
  // This relies on Qt::Key_F1 to Key_F12 and VK_F1 to VK_F12 both being contiguous.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return Word(VK_F1 + (key - Qt::Key_F1));
  // Letters and digits by the physical key where the windowing system gives it.
  const QString platform = QGuiApplication::platformName();
  // The scan code must be above 8 for the subtraction to give an evdev code. A physical match wins
  // over the typed character, so the key marked 'Й' gives 'Q' whatever the layout.
  if ((platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) &&
      e.nativeScanCode() > 8) {
    if (Word vk = FromEvdev(e.nativeScanCode() - 8)) return vk;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return Word('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return Word('0' + (key - Qt::Key_0));
  if (Word vk = FromShiftedDigit(key)) return vk;
  // The Cyrillic key is upper-cased first because the table holds capital letters only.
  if (key >= 0x0400 && key <= 0x04FF) return FromCyrillic(QChar(char16_t(key)).toUpper().unicode());
  return 0;
}

QChar CharForVirtualKey(Word vk, TShiftState shift) {
  // With Ctrl or Alt held a key is a shortcut and types no character.
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return QChar();
  if (vk >= 'A' && vk <= 'Z') return shift.Contains(ssShift) ? QChar(vk) : QChar(vk).toLower();
  // Shift is ignored for digits, so a shifted digit key gives the digit, matching
  // FromShiftedDigit.
  if (vk >= '0' && vk <= '9') return QChar(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return QChar('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE: return QChar(' ');
    case VK_RETURN: return QChar('\r');
    case VK_ESCAPE: return QChar(0x1B);
    case VK_BACK: return QChar(0x08);
    case VK_TAB: return QChar('\t');
    default: return QChar();
  }
}
