#pragma once
// A "sounds" folder of the 30 game sounds for tests, each a copy of one tone encoded once.
#include "core/Audio.h"
#include "platform/data_ogg_tone.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>

namespace coretest {

// Eight seconds, long enough to play on from second 5.
inline const QByteArray& TestTone() {
  static const QByteArray tone = testsound::OggTone(8.0, 440.0, 0.3);
  return tone;
}

// Writes dir/sounds/<name>.ogg for every event except those named in missing.
inline bool WriteSoundFolder(const QString& dir, const QSet<QString>& missing = {}) {
  if (!QDir(dir).mkpath("sounds")) return false;
  for (int i = 0; i < kSoundEventCount; ++i) {
    const QString name = SoundEventName(static_cast<vqSoundEvent>(i));
    if (missing.contains(name)) continue;
    QFile f(dir + "/sounds/" + name + ".ogg");
    if (!f.open(QIODevice::WriteOnly) || f.write(TestTone()) != TestTone().size()) return false;
  }
  return true;
}

}  // namespace coretest
