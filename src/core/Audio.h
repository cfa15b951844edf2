#pragma once
#include "platform/Classes.h"

#include <QString>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>

// The 30 sound events; each is named after its file ".\sounds\" + name + ".ogg".
enum class vqSoundEvent : int32_t {
  Next_Question = 0,
  question_clear = 1,
  vq_20sec = 2,
  vq_bg1 = 3,
  vq_bg2 = 4,
  vq_bg3 = 5,
  vq_bg4 = 6,
  vq_bg5 = 7,
  vq_bg6 = 8,
  vq_chosen = 9,
  vq_closing = 10,
  vq_endround = 11,
  vq_fall = 12,
  vq_fall_with_host = 13,
  vq_false = 14,
  vq_final = 15,
  vq_intro_Take_2 = 16,
  vq_intro = 17,
  vq_mexclose = 18,
  vq_mexopen = 19,
  vq_money = 20,
  vq_nextq = 21,
  vq_notfall = 22,
  vq_openhole = 23,
  vq_openround = 24,
  vq_players = 25,
  vq_question = 26,
  vq_round = 27,
  vq_safe = 28,
  vq_true = 29,
};
constexpr int kSoundEventCount = 30;

// The event's file name without folder and extension ("vq_true"); empty outside 0 to 29.
QString SoundEventName(vqSoundEvent event);
// Whether the event belongs to the music group (question_clear, vq_bg1 to vq_bg6, vq_question).
bool IsMusicEvent(vqSoundEvent event);

// One loaded sound: the whole file in memory and the output's stream over it (decoded from that
// memory as it plays, so playing never touches the disk). Created only by AudioLoadSounds; never
// copied.
class Sound {
public:
  // Reads ".\sounds\" + name + ".ogg"; raises the file-open error when it cannot be read, and a
  // file error naming it when its bytes are no playable sound.
  explicit Sound(const QString& name);
  // Frees the stream first, then lets the data go.
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  uint32_t handle = 0;
  boost::shared_ptr<TMemoryStream> data;
};

using SoundGroup = std::map<vqSoundEvent, boost::shared_ptr<Sound>>;
extern SoundGroup musicSounds;   // 8 sounds
extern SoundGroup effectSounds;  // 22 sounds

// Starts the sound output (default device, 44100 Hz; silent when no device opens, and every
// operation below stays callable) and loads the 30 sounds, music first. A missing sound file
// raises the file-open error; the sounds loaded before it stay in their groups.
void AudioLoadSounds(void* owner);

// Plays the event from its beginning (seconds 0 or less) or from that second, after stopping the
// sounds it replaces. Other sounds play on.
void AudioPlay(vqSoundEvent event);
void AudioPlayFrom(vqSoundEvent event, int32_t seconds);
void AudioStopMusic(vqSoundEvent event);   // an event of the effects group: nothing happens
void AudioStopEffect(vqSoundEvent event);  // an event of the music group: nothing happens
void AudioStopAllMusic();
void AudioStopAllEffects();
// Volume 0 to 1 for every sound of the group; below 0 gives 0, above 1 gives 1.
void AudioSetMusicVolume(float volume);
void AudioSetEffectsVolume(float volume);
