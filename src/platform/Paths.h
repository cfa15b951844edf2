#pragma once
#include <QString>

// The game names its files Windows-style: ".\settings.cfg", "data\x.png", "Data\X.png".
// ResolvePath turns such a name into a path for this system: backslashes become slashes and each
// component is matched against what exists, first exactly, then without regard to case. From the
// first component that matches nothing on, the rest stays as written, so new files can be created.
// Every file call of the platform layer goes through it.
QString ResolvePath(const QString& path);
