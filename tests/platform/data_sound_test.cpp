// Sound output over OpenAL Soft: stream state on the null device, the silent fallback, and real
// samples coming out of the wave writer.
#include "platform/SoundOut.h"
#include "platform/data_ogg_tone.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <list>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A stream decodes from the caller's bytes for as long as it lives, so the bytes stay until the
// test program ends (reachable, so no leak).
HSTREAM Create(QByteArray ogg) {
  static auto* kept = new std::list<QByteArray>;
  const QByteArray& bytes = kept->emplace_back(std::move(ogg));
  return SoundStreamCreateMemory(bytes.constData(), 0, static_cast<uint64_t>(bytes.size()), 0);
}

// The output starts once in a process's life (a later SoundInit returns the first one's result)
// and stays closed once SoundClose has closed it. So each test runs its body in a fresh process
// of this program and finds the output not yet started whatever ran before it here; the output
// closes there as at the program's end.
void InFreshProcess(const std::function<void()>& body) {
  vqtest::InFreshProcess([&] {
    body();
    SoundClose();
  });
}

// The output on OpenAL Soft's null device: it plays in real time and sounds nowhere.
void OnNullDevice(const std::function<void()>& body) {
  InFreshProcess([&] {
    setenv("ALSOFT_DRIVERS", "null", 1);
    ASSERT_TRUE(SoundInit(-1, 44100, 0, nullptr));
    ASSERT_FALSE(SoundIsSilent());
    body();
  });
}

TEST(SoundOutNull, DecodesWholeFileAndConvertsSeconds) {
  OnNullDevice([] {
    const HSTREAM mono = Create(testsound::OggTone(3.0));
    ASSERT_NE(mono, 0u);
    EXPECT_EQ(SoundChannelGetLength(mono), 3u * 44100 * 2);
    EXPECT_EQ(SoundChannelSeconds2Bytes(mono, 1.0), 88200u);
    EXPECT_EQ(SoundChannelSeconds2Bytes(mono, 5.0), 441000u);
    EXPECT_EQ(SoundChannelSeconds2Bytes(mono, -1.0), 0u);
    const HSTREAM stereo = Create(testsound::OggTone(1.0, 440, 0.5, 2));
    ASSERT_NE(stereo, 0u);
    EXPECT_EQ(SoundChannelSeconds2Bytes(stereo, 1.0), 176400u);
    EXPECT_FALSE(SoundChannelIsPlaying(mono));
    EXPECT_EQ(SoundChannelGetPosition(mono), 0u);
    EXPECT_FLOAT_EQ(SoundChannelGetVolume(mono), 1.0f);
  });
}

TEST(SoundOutNull, RefusesBytesThatAreNoSound) {
  OnNullDevice([] {
    const QByteArray junk(5000, 'x');
    EXPECT_EQ(Create(junk), 0u);
    EXPECT_EQ(SoundStreamCreateMemory(nullptr, 0, 0, 0), 0u);
    const QByteArray ogg = testsound::OggTone(0.5);
    EXPECT_EQ(SoundStreamCreateMemory(ogg.constData(), 0, 100, 0), 0u);  // cut short
    // Calls on an unknown handle do nothing and say so.
    EXPECT_FALSE(SoundChannelPlay(0, true));
    EXPECT_FALSE(SoundChannelStop(0));
    EXPECT_FALSE(SoundChannelSetAttribute(0, SOUND_ATTRIB_VOL, 1));
    EXPECT_FALSE(SoundChannelSetPosition(0, 0, SOUND_POS_BYTE));
    EXPECT_FALSE(SoundChannelIsPlaying(0));
    EXPECT_FALSE(SoundStreamFree(0));
  });
}

TEST(SoundOutNull, PlayStopResumeAndRestart) {
  OnNullDevice([] {
    const HSTREAM h = Create(testsound::OggTone(4.0));
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(SoundChannelPlay(h, true));
    EXPECT_TRUE(SoundChannelIsPlaying(h));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(SoundChannelStop(h));
    EXPECT_FALSE(SoundChannelIsPlaying(h));
    const uint64_t stoppedAt = SoundChannelGetPosition(h);
    EXPECT_GT(stoppedAt, 0u);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(SoundChannelGetPosition(h), stoppedAt);  // a stopped stream stands still

    ASSERT_TRUE(SoundChannelPlay(h, false));  // on from where it stood
    EXPECT_TRUE(SoundChannelIsPlaying(h));
    EXPECT_GE(SoundChannelGetPosition(h), stoppedAt);
    std::this_thread::sleep_for(100ms);
    const uint64_t before = SoundChannelGetPosition(h);
    ASSERT_TRUE(SoundChannelPlay(h, false));  // playing already: goes on
    EXPECT_GE(SoundChannelGetPosition(h), before);

    ASSERT_TRUE(SoundChannelPlay(h, true));  // from the beginning, also while playing
    EXPECT_TRUE(SoundChannelIsPlaying(h));
    EXPECT_LT(SoundChannelGetPosition(h), std::min(before, SoundChannelSeconds2Bytes(h, 0.1)));
  });
}

TEST(SoundOutNull, SetPositionWhilePlayingStoppedOrNew) {
  OnNullDevice([] {
    const HSTREAM h = Create(testsound::OggTone(8.0));
    ASSERT_NE(h, 0u);
    const uint64_t five = SoundChannelSeconds2Bytes(h, 5.0);
    // Never played: the position is kept for the next play without restart.
    ASSERT_TRUE(SoundChannelSetPosition(h, five, SOUND_POS_BYTE));
    EXPECT_EQ(SoundChannelGetPosition(h), five);
    ASSERT_TRUE(SoundChannelPlay(h, false));
    EXPECT_GE(SoundChannelGetPosition(h), five);
    EXPECT_LT(SoundChannelGetPosition(h), five + SoundChannelSeconds2Bytes(h, 1.0));
    // Playing: moves at once.
    ASSERT_TRUE(SoundChannelSetPosition(h, SoundChannelSeconds2Bytes(h, 1.0), SOUND_POS_BYTE));
    EXPECT_LT(SoundChannelGetPosition(h), SoundChannelSeconds2Bytes(h, 2.0));
    // Stopped: moves and stays.
    ASSERT_TRUE(SoundChannelStop(h));
    ASSERT_TRUE(SoundChannelSetPosition(h, five, SOUND_POS_BYTE));
    EXPECT_EQ(SoundChannelGetPosition(h), five);
    // Odd byte counts fall to a whole sample; the end and beyond are refused.
    ASSERT_TRUE(SoundChannelSetPosition(h, 1001, SOUND_POS_BYTE));
    EXPECT_EQ(SoundChannelGetPosition(h), 1000u);
    EXPECT_FALSE(SoundChannelSetPosition(h, SoundChannelGetLength(h), SOUND_POS_BYTE));
    EXPECT_FALSE(SoundChannelSetPosition(h, 0, 1));  // only byte positions
    EXPECT_EQ(SoundChannelGetPosition(h), 1000u);
  });
}

TEST(SoundOutNull, PositionFollowsPlaybackBeyondWhatIsDecodedAhead) {
  OnNullDevice([] {
    const HSTREAM h = Create(testsound::OggTone(4.0));
    ASSERT_NE(h, 0u);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SoundChannelPlay(h, true));
    std::this_thread::sleep_for(1500ms);
    const uint64_t pos = SoundChannelGetPosition(h);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(SoundChannelIsPlaying(h));
    EXPECT_GT(pos, SoundChannelSeconds2Bytes(h, elapsed - 0.3));
    EXPECT_LE(pos, SoundChannelSeconds2Bytes(h, elapsed + 0.05));
    // Moving back and forth while it plays keeps it playing from there.
    ASSERT_TRUE(SoundChannelSetPosition(h, SoundChannelSeconds2Bytes(h, 3.0), SOUND_POS_BYTE));
    EXPECT_GE(SoundChannelGetPosition(h), SoundChannelSeconds2Bytes(h, 3.0));
    std::this_thread::sleep_for(1300ms);
    EXPECT_FALSE(SoundChannelIsPlaying(h));  // it reached its end
    EXPECT_EQ(SoundChannelGetPosition(h), SoundChannelGetLength(h));
  });
}

TEST(SoundOutNull, EndOfSoundAndReplay) {
  OnNullDevice([] {
    const HSTREAM h = Create(testsound::OggTone(0.2));
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(SoundChannelPlay(h, true));
    std::this_thread::sleep_for(600ms);
    EXPECT_FALSE(SoundChannelIsPlaying(h));
    EXPECT_EQ(SoundChannelGetPosition(h), SoundChannelGetLength(h));
    ASSERT_TRUE(SoundChannelPlay(h, false));  // it stands at its end: nothing more to play
    EXPECT_FALSE(SoundChannelIsPlaying(h));
    ASSERT_TRUE(SoundChannelPlay(h, true));
    EXPECT_TRUE(SoundChannelIsPlaying(h));
  });
}

TEST(SoundOutNull, VolumeAndFree) {
  OnNullDevice([] {
    const HSTREAM h = Create(testsound::OggTone(1.0));
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(SoundChannelSetAttribute(h, SOUND_ATTRIB_VOL, 0.37f));
    EXPECT_FLOAT_EQ(SoundChannelGetVolume(h), 0.37f);
    EXPECT_FALSE(SoundChannelSetAttribute(h, SOUND_ATTRIB_VOL, std::nanf("")));
    EXPECT_FALSE(SoundChannelSetAttribute(h, SOUND_ATTRIB_VOL, -0.5f));
    EXPECT_FALSE(SoundChannelSetAttribute(h, 3, 0.5f));
    EXPECT_FLOAT_EQ(SoundChannelGetVolume(h), 0.37f);
    EXPECT_TRUE(SoundChannelSetAttribute(h, SOUND_ATTRIB_VOL, 0.0f));  // silent, still playing
    ASSERT_TRUE(SoundChannelPlay(h, true));
    EXPECT_TRUE(SoundChannelIsPlaying(h));
    EXPECT_TRUE(SoundStreamFree(h));
    EXPECT_FALSE(SoundChannelIsPlaying(h));
    EXPECT_FALSE(SoundChannelPlay(h, true));
    EXPECT_FLOAT_EQ(SoundChannelGetVolume(h), -1.0f);
  });
}

// No output device: the calls stay valid and the state is kept.
TEST(SoundOutSilent, NoDeviceKeepsState) {
  InFreshProcess([] {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    EXPECT_FALSE(SoundInit(-1, 44100, 0, nullptr));
    EXPECT_TRUE(SoundIsSilent());
    EXPECT_FALSE(SoundInit(-1, 44100, 0, nullptr));  // a second start changes nothing
    const HSTREAM h = Create(testsound::OggTone(6.0));
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(SoundChannelPlay(h, true));
    EXPECT_TRUE(SoundChannelIsPlaying(h));
    EXPECT_EQ(SoundChannelGetPosition(h), 0u);
    const uint64_t five = SoundChannelSeconds2Bytes(h, 5.0);
    EXPECT_TRUE(SoundChannelSetPosition(h, five, SOUND_POS_BYTE));
    EXPECT_TRUE(SoundChannelStop(h));
    EXPECT_FALSE(SoundChannelIsPlaying(h));
    EXPECT_TRUE(SoundChannelPlay(h, false));
    EXPECT_EQ(SoundChannelGetPosition(h), five);
    EXPECT_TRUE(SoundChannelPlay(h, true));
    EXPECT_EQ(SoundChannelGetPosition(h), 0u);
    EXPECT_TRUE(SoundChannelSetAttribute(h, SOUND_ATTRIB_VOL, 0.5f));
    EXPECT_FLOAT_EQ(SoundChannelGetVolume(h), 0.5f);
    EXPECT_TRUE(SoundStreamFree(h));
  });
}

TEST(SoundOutSilent, DeviceZeroMeansNoSound) {
  InFreshProcess([] {
    EXPECT_FALSE(SoundInit(0, 44100, 0, nullptr));
    EXPECT_TRUE(SoundIsSilent());
    const HSTREAM h = Create(testsound::OggTone(0.5));
    EXPECT_NE(h, 0u);
    EXPECT_TRUE(SoundChannelPlay(h, true));
  });
}

// The 16-bit samples (channels interleaved) of the "data" chunk of a WAVE file; empty when it is
// not one.
std::vector<int> WaveSamples(const QByteArray& wav) {
  std::vector<int> samples;
  if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return samples;
  int bits = 0;
  qsizetype pos = 12;
  while (pos + 8 <= wav.size()) {
    const QByteArray id = wav.mid(pos, 4);
    qsizetype size = qFromLittleEndian<quint32>(wav.constData() + pos + 4);
    pos += 8;
    if (id == "fmt ") bits = qFromLittleEndian<quint16>(wav.constData() + pos + 14);
    if (id == "data") {
      if (bits != 16) return samples;
      // The writer fills in the sizes when it closes; take what is there either way.
      if (size == 0 || pos + size > wav.size()) size = wav.size() - pos;
      for (qsizetype i = pos; i + 1 < pos + size; i += 2)
        samples.push_back(qFromLittleEndian<qint16>(wav.constData() + i));
      return samples;
    }
    pos += size + (size & 1);
  }
  return samples;
}

int Peak(const std::vector<int>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

// Starts the output on OpenAL Soft's wave writer (16-bit stereo at 44100 Hz) writing into dir;
// returns the file's path. The sizes in its header are filled in when the output closes.
QString StartWaveWriter(const QTemporaryDir& dir) {
  const QString wavPath = dir.filePath("out.wav");
  const QString confPath = dir.filePath("alsoft.conf");
  QFile conf(confPath);
  if (!conf.open(QIODevice::WriteOnly)) return QString();
  conf.write("[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\nfrequency = 44100\n"
             "[wave]\nfile = " + wavPath.toLocal8Bit() + "\n");
  conf.close();
  setenv("ALSOFT_CONF", confPath.toLocal8Bit().constData(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  if (!SoundInit(-1, 44100, 0, nullptr)) return QString();
  return wavPath;
}

// Plays a half-scale tone of the given length at the given volume into the wave writer and
// returns the samples written.
std::vector<int> PlayIntoWaveWriter(double seconds, float volume) {
  QTemporaryDir dir;
  const QString wavPath = StartWaveWriter(dir);
  if (wavPath.isEmpty()) return {};
  const HSTREAM h = Create(testsound::OggTone(seconds, 440, 0.5));
  if (!h || !SoundChannelSetAttribute(h, SOUND_ATTRIB_VOL, volume) || !SoundChannelPlay(h, true)) return {};
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000) + 300));
  SoundClose();
  QFile wav(wavPath);
  if (!wav.open(QIODevice::ReadOnly)) return {};
  return WaveSamples(wav.readAll());
}

TEST(SoundOutWave, PlayedToneReachesTheWaveWriter) {
  InFreshProcess([] {
    const std::vector<int> samples = PlayIntoWaveWriter(0.6, 1.0f);
    ASSERT_GT(samples.size(), 44100u);  // at least half a second of stereo
    EXPECT_GT(Peak(samples), 3000);     // a tone, not silence
  });
}

// At volume 0 the same tone writes silence: the volume reaches the output.
TEST(SoundOutWave, VolumeZeroWritesSilence) {
  InFreshProcess([] {
    const std::vector<int> samples = PlayIntoWaveWriter(0.6, 0.0f);
    ASSERT_GT(samples.size(), 44100u);
    EXPECT_LT(Peak(samples), 16);  // dither at most
  });
}

// A tone several times longer than what is decoded ahead comes out whole: the feeder keeps the
// queue filled, with no gap, to the end.
TEST(SoundOutWave, LongToneHasNoGaps) {
  InFreshProcess([] {
    const double seconds = 2.5;
    const std::vector<int> samples = PlayIntoWaveWriter(seconds, 1.0f);
    size_t first = 0, last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
      if (std::abs(samples[i]) > 1000) {
        if (!first) first = i;
        last = i;
      }
    ASSERT_GT(first, 0u);
    const size_t window = 2 * 441;  // 10 ms of stereo
    for (size_t at = first; at + window < last; at += window)
      ASSERT_GT(Peak(samples, at, at + window), 1000) << "silent at " << (at - first) / 88.2 << " ms";
    EXPECT_NEAR(double(last - first) / (2 * 44100), seconds, 0.05);
  });
}

}  // namespace
