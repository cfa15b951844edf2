// The generated sound files of the game folder: every one of the 30 is there, decodes as 44.1 kHz
// stereo Vorbis, is as long as the show needs it, stays under the peak ceiling and is about as
// loud as the others.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct Expected {
  const char* name;
  double minSeconds;
  double maxSeconds;
  double unbrokenSeconds;  // from the start, no second of near silence before this time
};

// How long each sound must be. The clock runs through the 23-second answer window; the final plays
// the mechanism's stop from its fifth second; the beds play under the host for half a minute; the
// short effects sit between two steps of the show and must be over quickly. The round's end leads
// into the round splash four steps (3.2 s) later.
const Expected kSounds[] = {
    {"Next_Question", 0.5, 4, 0},   {"question_clear", 10, 120, 10}, {"vq_20sec", 24, 40, 24},
    {"vq_bg1", 30, 120, 30},        {"vq_bg2", 30, 120, 30},         {"vq_bg3", 30, 120, 30},
    {"vq_bg4", 30, 120, 30},        {"vq_bg5", 30, 120, 30},         {"vq_bg6", 30, 120, 30},
    {"vq_chosen", 0.5, 3, 0},       {"vq_closing", 4, 30, 4},        {"vq_endround", 0.5, 3.2, 0},
    {"vq_fall", 0.5, 3, 0},         {"vq_fall_with_host", 0.5, 4, 0}, {"vq_false", 0.5, 3, 0},
    {"vq_final", 2, 8, 0},          {"vq_intro_Take_2", 4, 30, 4},   {"vq_intro", 4, 30, 4},
    {"vq_mexclose", 7, 30, 7},      {"vq_mexopen", 6, 30, 6},        {"vq_money", 0.5, 3, 0},
    {"vq_nextq", 0.5, 4, 0},        {"vq_notfall", 0.5, 4, 0},       {"vq_openhole", 0.5, 4, 0},
    {"vq_openround", 0.5, 4, 0},    {"vq_players", 0.5, 4, 0},       {"vq_question", 30, 120, 30},
    {"vq_round", 1, 5.6, 0},        {"vq_safe", 0.5, 3, 0},          {"vq_true", 0.5, 3, 0},
};

constexpr double kCeilingDb = -1.0;

struct Measured {
  bool opened = false;
  long rate = 0;
  int channels = 0;
  double seconds = 0;
  double peakDb = -200;
  double loudnessDb = -200;    // mean power of the 100 ms blocks above -50 dBFS
  double firstQuietAt = 1e9;   // start of the first whole second below -50 dBFS
};

double Db(double power) { return 10 * std::log10(std::max(power, 1e-20)); }

Measured Decode(const std::string& path) {
  Measured m;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return m;
  m.opened = true;
  const vorbis_info* info = ov_info(&vf, -1);
  m.rate = info->rate;
  m.channels = info->channels;
  m.seconds = ov_time_total(&vf, -1);

  const long block = std::max(1L, m.rate / 10);
  std::vector<double> blocks;
  double acc = 0, peak = 0;
  long inBlock = 0;
  float** pcm = nullptr;
  int section = 0;
  for (;;) {
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) {
      double power = 0;
      for (int c = 0; c < m.channels; ++c) {
        peak = std::max(peak, double(std::fabs(pcm[c][i])));
        power += double(pcm[c][i]) * pcm[c][i];
      }
      acc += power / m.channels;
      if (++inBlock == block) {
        blocks.push_back(acc / block);
        acc = 0;
        inBlock = 0;
      }
    }
  }
  ov_clear(&vf);

  m.peakDb = 20 * std::log10(std::max(peak, 1e-10));
  double sum = 0;
  int loud = 0;
  for (double p : blocks)
    if (Db(p) > -50) {
      sum += p;
      ++loud;
    }
  m.loudnessDb = loud ? Db(sum / loud) : -200;
  for (size_t i = 0; i + 10 <= blocks.size(); ++i) {
    double second = 0;
    for (size_t k = i; k < i + 10; ++k) second += blocks[k];
    if (Db(second / 10) < -50) {
      m.firstQuietAt = double(i) / 10;
      break;
    }
  }
  return m;
}

class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const Expected& e : kSounds)
      measured_[e.name] = Decode((std::filesystem::path(VQ_GAME_DIR) / "sounds" / (std::string(e.name) + ".ogg")).string());
  }
  static std::map<std::string, Measured> measured_;
};

std::map<std::string, Measured> SoundFiles::measured_;

TEST_F(SoundFiles, EveryEventHasAStereoFileOfTheRightLength) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.name);
    const Measured& m = measured_[e.name];
    ASSERT_TRUE(m.opened) << VQ_GAME_DIR << "/sounds/" << e.name
                          << ".ogg is missing or not Ogg Vorbis; the build writes it with tools/assetgen";
    EXPECT_EQ(m.rate, 44100);
    EXPECT_EQ(m.channels, 2);
    EXPECT_GE(m.seconds, e.minSeconds);
    EXPECT_LE(m.seconds, e.maxSeconds);
    EXPECT_GE(m.firstQuietAt, e.unbrokenSeconds) << "a silent second inside the part the show relies on";
  }
}

TEST_F(SoundFiles, PeaksStayUnderTheCeilingAndNoneIsSilent) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.name);
    const Measured& m = measured_[e.name];
    ASSERT_TRUE(m.opened);
    EXPECT_LE(m.peakDb, kCeilingDb);
    EXPECT_GE(m.peakDb, -12.0);
  }
}

TEST_F(SoundFiles, LoudnessIsAlikeAcrossFiles) {
  double quietest = 0, loudest = -200;
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.name);
    const Measured& m = measured_[e.name];
    ASSERT_TRUE(m.opened);
    EXPECT_GE(m.loudnessDb, -24.0);
    EXPECT_LE(m.loudnessDb, -10.0);
    quietest = std::min(quietest, m.loudnessDb);
    loudest = std::max(loudest, m.loudnessDb);
  }
  EXPECT_LE(loudest - quietest, 8.0) << "loudest " << loudest << " dB, quietest " << quietest << " dB";
}

}  // namespace
