#pragma once
// Small helpers for building the shell's window descriptions.
#include "platform/Controls.h"
#include "platform/DesignFont.h"
#include "platform/ExtCtrls.h"

#include <QString>

namespace shell {

using ::ANSI_CHARSET;
using ::DEFAULT_CHARSET;
using ::RUSSIAN_CHARSET;
using ::SetDesignFont;

// Names a control, puts it on its parent and gives it its design bounds.
template <class C>
C* Place(C* control, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  control->SetName(QString::fromLatin1(name));
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// A picture the window keeps in its own description: ":/<form class>/<image name>.<ext>".
inline void LoadStored(TImage* image, const char* formClass, const char* ext) {
  image->Picture()->LoadFromFile(QStringLiteral(":/") + QLatin1String(formClass) + QLatin1Char('/') +
                                 image->Name() + QLatin1Char('.') + QLatin1String(ext));
}

}  // namespace shell
