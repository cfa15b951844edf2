#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// The entry of dir whose name equals name without regard to case; empty when there is none.
// Entries are listed sorted so that two candidates ("Data" and "data") resolve the same way each run.
QString FindCaseInsensitive(const QString& dir, const QString& name) {
  const QStringList entries = QDir(dir.isEmpty() ? QStringLiteral(".") : dir)
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  return QString();
}

}  // namespace

QString ResolvePath(const QString& path) {
  QString slashed = path;
  slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const bool absolute = slashed.startsWith(QLatin1Char('/'));
  const QStringList parts = slashed.split(QLatin1Char('/'), Qt::SkipEmptyParts);

  QString result = absolute ? QStringLiteral("/") : QString();
  auto append = [&result](const QString& part) {
    if (!result.isEmpty() && !result.endsWith(QLatin1Char('/'))) result += QLatin1Char('/');
    result += part;
  };

  bool matching = true;
  for (const QString& part : parts) {
    if (part == QLatin1String(".")) continue;
    if (!matching || part == QLatin1String("..")) {
      append(part);
      continue;
    }
    const QString dir = result;
    append(part);
    if (QFileInfo::exists(result)) continue;
    const QString found = FindCaseInsensitive(dir, part);
    if (found.isEmpty()) {
      matching = false;  // the tail is new: keep it as written
      continue;
    }
    result.chop(part.size());
    result += found;
  }
  if (result.isEmpty() && !slashed.isEmpty()) result = QStringLiteral(".");
  return result;
}
