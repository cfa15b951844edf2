/*
 * Loads one sound per event from the sounds folder into two shared groups, music and effects, and
 * plays, stops and sets the volume of them through the platform sound output. AudioLoadSounds
 * starts the output, then fills the music group and after it the effects group; each entry holds
 * its file bytes and the stream made over them. Playing an event first stops the sounds its stop
 * rules name, then plays it from whichever group holds it. Before loading, both groups are empty
 * and every other call here has no effect.
 */
#include "core/Audio.h"

#include "platform/Exception.h"
#include "platform/SoundOut.h"

#include <initializer_list>

namespace {

const QString kSoundsFolder = QStringLiteral(".\\sounds\\");
const QString kSoundExtension = QStringLiteral(".ogg");

// SoundEventName reads this table by the event's number, so event 0 gives the file
// ".\sounds\Next_Question.ogg".
const char* const kNames[kSoundEventCount] = {
    "Next_Question", "question_clear", "vq_20sec",   "vq_bg1",     "vq_bg2",
    "vq_bg3",        "vq_bg4",         "vq_bg5",     "vq_bg6",     "vq_chosen",
    "vq_closing",    "vq_endround",    "vq_fall",    "vq_fall_with_host", "vq_false",
    "vq_final",      "vq_intro_Take_2", "vq_intro",  "vq_mexclose", "vq_mexopen",
    "vq_money",      "vq_nextq",       "vq_notfall", "vq_openhole", "vq_openround",
    "vq_players",    "vq_question",    "vq_round",   "vq_safe",    "vq_true",
};

using E = vqSoundEvent;

void StopIn(const SoundGroup& group, E event) {
  const auto it = group.find(event);
  if (it != group.end()) SoundChannelStop(it->second->handle);
}

void StopAll(const SoundGroup& group) {
  for (const auto& entry : group) SoundChannelStop(entry.second->handle);
}

void SetVolume(const SoundGroup& group, float volume) {
  // Out-of-range volumes are clamped to the ends: 1.5 becomes 1.0 and -0.2 becomes 0.0.
  if (volume < 0.0f) volume = 0.0f;
  else if (volume > 1.0f) volume = 1.0f;
  // Not a number stays as it is; the output refuses it and keeps the volume it had.
  for (const auto& entry : group) SoundChannelSetAttribute(entry.second->handle, SOUND_ATTRIB_VOL, volume);
}

// The stop goes to the group that IsMusicEvent names, which is the group AudioLoadSounds put the
// event in.
void Stop(E event) {
  if (IsMusicEvent(event)) AudioStopMusic(event);
  else AudioStopEffect(event);
}

void StopAll(std::initializer_list<E> events) {
  for (E e : events) Stop(e);
}

// The sounds that an event replaces, stopped before it starts.
void ApplyStopRules(E event) {
  const auto backgrounds = {E::vq_bg1, E::vq_bg2, E::vq_bg3, E::vq_bg4, E::vq_bg5, E::vq_bg6};
  // Cases that share a list fall through to it; vq_question stops both the backgrounds and
  // vq_mexclose.
  switch (event) {
    case E::vq_20sec:
      StopAll({E::vq_chosen, E::vq_question});
      break;
    case E::vq_closing:
    case E::vq_endround:
    case E::vq_mexopen:
    case E::vq_nextq:
      StopAll(backgrounds);
      break;
    case E::vq_fall:
    case E::vq_safe:
      Stop(E::vq_mexclose);
      break;
    case E::vq_mexclose:
      Stop(E::vq_mexopen);
      break;
    case E::vq_question:
      StopAll(backgrounds);
      Stop(E::vq_mexclose);
      break;
    default:
      break;
  }
}

void PlayIn(const SoundGroup& group, E event, int32_t seconds) {
  const auto it = group.find(event);
  if (it == group.end()) return;
  const HSTREAM handle = it->second->handle;
  // A positive start is converted to a byte position and set before playing; otherwise the sound
  // plays with the flag set to true.
  if (seconds <= 0) {
    SoundChannelPlay(handle, true);
    return;
  }
  SoundChannelSetPosition(handle, SoundChannelSeconds2Bytes(handle, seconds), SOUND_POS_BYTE);
  SoundChannelPlay(handle, false);
}

// Replaces any earlier entry for the event; the old Sound is destroyed once nothing else shares
// it.
void Load(SoundGroup& group, E event) { group[event] = boost::shared_ptr<Sound>(new Sound(SoundEventName(event))); }

}  // namespace

// The music group is set up first, so it is released last: the effects go first at exit.
SoundGroup musicSounds;
SoundGroup effectSounds;

QString SoundEventName(vqSoundEvent event) {
  const int i = static_cast<int>(event);
  return i >= 0 && i < kSoundEventCount ? QString::fromLatin1(kNames[i]) : QString();
}

bool IsMusicEvent(vqSoundEvent event) {
  switch (event) {
    case E::question_clear:
    case E::vq_bg1:
    case E::vq_bg2:
    case E::vq_bg3:
    case E::vq_bg4:
    case E::vq_bg5:
    case E::vq_bg6:
    case E::vq_question:
      return true;
    default:
      return false;
  }
}

// The stream is made over data's memory, so data must live as long as the stream; the destructor
// frees the stream first and the bytes after it.
Sound::Sound(const QString& name) : data(new TMemoryStream) {
  const QString fileName = kSoundsFolder + name + kSoundExtension;
  data->LoadFromFile(fileName);
  handle = SoundStreamCreateMemory(data->Memory(), 0, static_cast<uint64_t>(data->Size()), 0);
  // A broken file is as fatal to loading as a missing one: the game folder is damaged.
  if (handle == 0)
    throw EFileError(QStringLiteral("Звук \"%1\" не читается: файл повреждён или это не звук")
                         .arg(fileName));
}

Sound::~Sound() {
  SoundStreamFree(handle);
  data.reset();
}

void AudioLoadSounds(void* owner) {
  SoundInit(-1, 44100, 0, owner);
  // A sound that throws ends the load there, and the sounds already loaded stay in their groups.
  for (int i = 0; i < kSoundEventCount; ++i)
    if (IsMusicEvent(static_cast<E>(i))) Load(musicSounds, static_cast<E>(i));
  for (int i = 0; i < kSoundEventCount; ++i)
    if (!IsMusicEvent(static_cast<E>(i))) Load(effectSounds, static_cast<E>(i));
}

void AudioPlay(vqSoundEvent event) { AudioPlayFrom(event, 0); }

// Both groups are tried; after loading, each event is in exactly one of them, so at most one sound
// starts.
void AudioPlayFrom(vqSoundEvent event, int32_t seconds) {
  ApplyStopRules(event);
  PlayIn(musicSounds, event, seconds);
  PlayIn(effectSounds, event, seconds);
}

void AudioStopMusic(vqSoundEvent event) { StopIn(musicSounds, event); }
void AudioStopEffect(vqSoundEvent event) { StopIn(effectSounds, event); }
void AudioStopAllMusic() { StopAll(musicSounds); }
void AudioStopAllEffects() { StopAll(effectSounds); }
void AudioSetMusicVolume(float volume) { SetVolume(musicSounds, volume); }
void AudioSetEffectsVolume(float volume) { SetVolume(effectSounds, volume); }
