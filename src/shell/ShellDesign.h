#pragma once
// Small helpers for building the shell's window descriptions.
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"

#include <QString>

namespace shell {

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int RUSSIAN_CHARSET = 204;

// Names a control, puts it on its parent and gives it its design bounds.
template <class C>
C* Place(C* control, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  control->SetName(QString::fromLatin1(name));
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// A font by its character height in px (the way the window descriptions give it).
inline void SetDesignFont(TControl* c, const char* name, int pixelHeight, TColor colour, int charset,
                          TFontStyles style = 0) {
  TFont& f = c->Font();
  f.SetName(QString::fromLatin1(name));
  f.SetHeight(-pixelHeight);
  f.SetColor(colour);
  f.SetCharset(charset);
  f.SetStyle(style);
}

// A picture the window keeps in its own description: ":/<form class>/<image name>.<ext>".
inline void LoadStored(TImage* image, const char* formClass, const char* ext) {
  image->Picture()->LoadFromFile(QStringLiteral(":/") + QLatin1String(formClass) + QLatin1Char('/') +
                                 image->Name() + QLatin1Char('.') + QLatin1String(ext));
}

}  // namespace shell
