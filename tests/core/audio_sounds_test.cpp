// The 30 sounds: loading into two groups, the stop rules, playing from a second, volumes.
// The output runs on OpenAL Soft's null device; the streams' state is read back from the layer.
#include "core/Audio.h"
#include "core/audio_sound_folder.h"
#include "platform/Exception.h"
#include "platform/SoundOut.h"
#include "platform/data_temp_dir.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using E = vqSoundEvent;
using namespace std::chrono_literals;

HSTREAM H(E e) {
  const SoundGroup& group = IsMusicEvent(e) ? musicSounds : effectSounds;
  const auto it = group.find(e);
  return it == group.end() ? 0 : it->second->handle;
}
bool Playing(E e) { return SoundChannelIsPlaying(H(e)); }
uint64_t Pos(E e) { return SoundChannelGetPosition(H(e)); }
float Volume(E e) { return SoundChannelGetVolume(H(e)); }

QString Events(const SoundGroup& group) {
  QStringList names;
  for (const auto& entry : group) names << QString::number(static_cast<int>(entry.first));
  return names.join(',');
}

// vq_question while vq_bg3 and vq_mexclose play: both stop, the question plays.
void PlayQuestionOverBackgroundAndLever() {
  AudioPlay(E::vq_bg3);
  AudioPlay(E::vq_mexclose);
  ASSERT_TRUE(Playing(E::vq_bg3));
  ASSERT_TRUE(Playing(E::vq_mexclose));
  AudioPlay(E::vq_question);
  EXPECT_FALSE(Playing(E::vq_bg3));
  EXPECT_FALSE(Playing(E::vq_mexclose));
  EXPECT_TRUE(Playing(E::vq_question));
}

class Sounds : public testfiles::InTempDir {
protected:
  void SetUp() override {
    InTempDir::SetUp();
    setenv("ALSOFT_DRIVERS", "null", 1);
    musicSounds.clear();
    effectSounds.clear();
  }
  void TearDown() override {
    effectSounds.clear();
    musicSounds.clear();
    InTempDir::TearDown();
  }
  void LoadAll() {
    ASSERT_TRUE(coretest::WriteSoundFolder(dir_.path()));
    AudioLoadSounds(nullptr);
  }
};

TEST_F(Sounds, LoadFillsTwoDisjointGroups) {
  LoadAll();
  EXPECT_FALSE(SoundIsSilent());
  EXPECT_EQ(Events(musicSounds), "1,3,4,5,6,7,8,26");
  EXPECT_EQ(Events(effectSounds), "0,2,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,27,28,29");
  for (const auto& [event, sound] : musicSounds) {
    EXPECT_NE(sound->handle, 0u);
    EXPECT_EQ(sound->data->Size(), coretest::TestTone().size());  // the whole file is held
    EXPECT_FALSE(SoundChannelIsPlaying(sound->handle));
  }
  EXPECT_EQ(SoundEventName(E::vq_true), "vq_true");
  EXPECT_EQ(SoundEventName(E::vq_intro_Take_2), "vq_intro_Take_2");
  EXPECT_EQ(SoundEventName(static_cast<E>(30)), "");
}

TEST_F(Sounds, MissingFileStopsTheLoad) {
  struct Case { const char* missing; const char* music; const char* effects; };
  const Case cases[] = {
      {"vq_bg5", "1,3,4,5,6", ""},
      {"Next_Question", "1,3,4,5,6,7,8,26", ""},
      {"vq_intro", "1,3,4,5,6,7,8,26", "0,2,9,10,11,12,13,14,15,16"},  // played by nobody, needed all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    musicSounds.clear();
    effectSounds.clear();
    QDir("sounds").removeRecursively();
    ASSERT_TRUE(coretest::WriteSoundFolder(dir_.path(), {c.missing}));
    try {
      AudioLoadSounds(nullptr);
      ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
      EXPECT_TRUE(e.Message().contains(QString("sounds/%1.ogg").arg(c.missing))) << e.Message().toStdString();
    }
    EXPECT_EQ(Events(musicSounds), c.music);
    EXPECT_EQ(Events(effectSounds), c.effects);
  }
}

// A file that is there but holds no playable sound fails the loading like a missing one, naming
// the file; the sounds before it stay stored.
TEST_F(Sounds, FileThatIsNoSoundFailsTheLoadingAndIsNamed) {
  ASSERT_TRUE(coretest::WriteSoundFolder(dir_.path()));
  ASSERT_TRUE(testfiles::Put("sounds/vq_money.ogg", "not a sound"));
  try {
    AudioLoadSounds(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().contains("vq_money.ogg")) << e.Message().toStdString();
  }
  EXPECT_EQ(musicSounds.size(), 8u);
  EXPECT_EQ(effectSounds.count(E::vq_money), 0u);
}

TEST_F(Sounds, StopRules) {
  LoadAll();
  const std::vector<E> all = [] {
    std::vector<E> v;
    for (int i = 0; i < kSoundEventCount; ++i) v.push_back(static_cast<E>(i));
    return v;
  }();
  const std::vector<E> bgs{E::vq_bg1, E::vq_bg2, E::vq_bg3, E::vq_bg4, E::vq_bg5, E::vq_bg6};
  std::vector<E> bgsAndMexclose = bgs;
  bgsAndMexclose.push_back(E::vq_mexclose);
  struct Row { E played; std::vector<E> stopped; };
  const Row rows[] = {
      {E::vq_20sec, {E::vq_chosen, E::vq_question}},
      {E::vq_closing, bgs},
      {E::vq_endround, bgs},
      {E::vq_mexopen, bgs},
      {E::vq_nextq, bgs},
      {E::vq_fall, {E::vq_mexclose}},
      {E::vq_mexclose, {E::vq_mexopen}},
      {E::vq_question, bgsAndMexclose},
      {E::vq_safe, {E::vq_mexclose}},
      {E::vq_true, {}},
      {E::vq_round, {}},
      {E::Next_Question, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(SoundEventName(row.played).toStdString());
    for (E e : all) SoundChannelPlay(H(e), true);  // everything sounds at once
    for (E e : all) ASSERT_TRUE(Playing(e)) << SoundEventName(e).toStdString();
    AudioPlay(row.played);
    for (E e : all) {
      const bool stopped = std::find(row.stopped.begin(), row.stopped.end(), e) != row.stopped.end();
      EXPECT_EQ(Playing(e), !stopped) << SoundEventName(e).toStdString();
    }
    AudioStopAllEffects();
    AudioStopAllMusic();
  }
}

TEST_F(Sounds, QuestionStopsBackgroundAndLeverAndStartsFromItsBeginning) {
  LoadAll();
  AudioPlay(E::vq_bg3);
  AudioPlay(E::vq_mexclose);
  AudioPlay(E::vq_question);
  std::this_thread::sleep_for(300ms);
  AudioStopMusic(E::vq_question);  // stands where it got to
  const uint64_t reached = Pos(E::vq_question);
  ASSERT_GT(reached, 0u);
  PlayQuestionOverBackgroundAndLever();
  EXPECT_LT(Pos(E::vq_question), reached);  // from its beginning, not where it stood
}

TEST_F(Sounds, PlayingAgainRestartsAndOthersPlayOn) {
  LoadAll();
  AudioPlay(E::vq_bg2);
  AudioPlay(E::vq_true);
  std::this_thread::sleep_for(300ms);
  const uint64_t trueAt = Pos(E::vq_true);
  ASSERT_GT(trueAt, 0u);
  AudioPlay(E::vq_true);
  EXPECT_LT(Pos(E::vq_true), trueAt);
  EXPECT_TRUE(Playing(E::vq_bg2));
  EXPECT_GE(Pos(E::vq_bg2), trueAt);  // bg2 plays on under vq_true
  AudioStopEffect(E::vq_bg2);          // an event of the other group: nothing happens
  AudioStopMusic(E::vq_true);
  EXPECT_TRUE(Playing(E::vq_bg2));
  EXPECT_TRUE(Playing(E::vq_true));
  AudioPlay(static_cast<E>(42));  // no such event: nothing
  AudioStopMusic(static_cast<E>(-1));
}

TEST_F(Sounds, PlayFromSecondFive) {
  LoadAll();
  const uint64_t five = SoundChannelSeconds2Bytes(H(E::vq_mexclose), 5.0);
  const uint64_t six = SoundChannelSeconds2Bytes(H(E::vq_mexclose), 6.0);
  AudioPlay(E::vq_mexopen);
  AudioPlayFrom(E::vq_mexclose, 5);
  EXPECT_FALSE(Playing(E::vq_mexopen));
  EXPECT_TRUE(Playing(E::vq_mexclose));
  EXPECT_GE(Pos(E::vq_mexclose), five);
  EXPECT_LT(Pos(E::vq_mexclose), six);
  for (int seconds : {0, -3}) {
    AudioPlayFrom(E::vq_mexclose, seconds);
    EXPECT_TRUE(Playing(E::vq_mexclose));
    EXPECT_LT(Pos(E::vq_mexclose), five);
  }
}

TEST_F(Sounds, GroupVolumes) {
  LoadAll();
  struct Case { float in, out; };
  for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.25f, 0.0f}, Case{0.37f, 0.37f}, Case{std::nanf(""), 0.37f}}) {
    AudioSetEffectsVolume(c.in);
    for (const auto& [event, sound] : effectSounds) EXPECT_FLOAT_EQ(SoundChannelGetVolume(sound->handle), c.out) << c.in;
    for (const auto& [event, sound] : musicSounds) EXPECT_FLOAT_EQ(SoundChannelGetVolume(sound->handle), 1.0f);
  }
  AudioSetMusicVolume(0.0f);
  AudioPlay(E::vq_bg1);
  AudioPlay(E::vq_true);
  EXPECT_TRUE(Playing(E::vq_bg1));  // silent, but playing by the same rules
  EXPECT_FLOAT_EQ(Volume(E::vq_bg1), 0.0f);
  EXPECT_FLOAT_EQ(Volume(E::vq_true), 0.37f);  // plays never touch a volume
  AudioStopAllEffects();
  EXPECT_TRUE(Playing(E::vq_bg1));
  EXPECT_FALSE(Playing(E::vq_true));
  AudioStopAllMusic();
  EXPECT_FALSE(Playing(E::vq_bg1));
}

using SoundsWithoutDevice = Sounds;

// The output starts once in a process's life, and the other tests here start it on the null
// device: this one finds no device in a fresh process of its own, as a game does at its start.
TEST_F(SoundsWithoutDevice, GameGoesOnSilent) {
  vqtest::InFreshProcess([&] {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    ASSERT_TRUE(coretest::WriteSoundFolder(dir_.path()));
    AudioLoadSounds(nullptr);
    EXPECT_TRUE(SoundIsSilent());
    EXPECT_EQ(musicSounds.size() + effectSounds.size(), 30u);
    PlayQuestionOverBackgroundAndLever();
    AudioPlayFrom(E::vq_mexclose, 5);
    EXPECT_EQ(Pos(E::vq_mexclose), SoundChannelSeconds2Bytes(H(E::vq_mexclose), 5.0));
    AudioSetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(Volume(E::vq_question), 0.5f);
  });
}

}  // namespace
