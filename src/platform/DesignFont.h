#pragma once
// Fonts the way window descriptions give them: a face, a character height in px, a colour, a
// character set and a style.
#include "platform/Controls.h"

#include <QString>

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int RUSSIAN_CHARSET = 204;

inline void SetDesignFont(TControl* c, const char* name, int pixelHeight, TColor colour, int charset,
                          TFontStyles style = 0) {
  TFont& f = c->Font();
  f.SetName(QString::fromLatin1(name));
  f.SetHeight(-pixelHeight);
  f.SetColor(colour);
  f.SetCharset(charset);
  f.SetStyle(style);
}
