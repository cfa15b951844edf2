#include "platform/SoundOut.h"

#include "platform/Classes.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <semaphore>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

struct Stream {
  uint32_t rate = 44100;
  int channels = 1;
  uint64_t length = 0;   // bytes of decoded PCM
  float volume = 1.0f;
  ALuint source = 0;     // 0 while silent
  ALuint buffer = 0;
  // Tracked state: all of it while silent; with a device only what OpenAL does not tell:
  // a position set while the source stood still (applied by OpenAL at the next play).
  bool playing = false;
  uint64_t position = 0;
  bool positionHeld = false;
  std::shared_future<uint64_t> decoding;  // running: gives the decoded length
};

struct Output {
  bool initialised = false;
  bool result = false;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  HSTREAM nextHandle = 1;
  std::unordered_map<HSTREAM, Stream> streams;
};

// Never destroyed: streams may be freed by other modules' exit code, and the output ends with
// the process.
Output& Out() {
  static Output* output = new Output;
  return *output;
}

// The stream of a handle, once its decoding has finished; null for an unknown handle.
Stream* Find(HSTREAM handle) {
  auto it = Out().streams.find(handle);
  if (it == Out().streams.end()) return nullptr;
  Stream& s = it->second;
  if (s.decoding.valid()) {
    s.length = s.decoding.get();
    s.decoding = {};
  }
  return &s;
}

ALint SourceState(const Stream& s) {
  ALint state = AL_INITIAL;
  alGetSourcei(s.source, AL_SOURCE_STATE, &state);
  return state;
}

// Reading the OGG data from memory.
struct MemoryFile {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (f->size - f->pos) / size);
  std::memcpy(ptr, f->data + f->pos, n * size);
  f->pos += n * size;
  return n;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(f->pos);
  else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(f->size);
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(f->size)) return -1;
  f->pos = static_cast<size_t>(target);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

// One sound being decoded: the Vorbis reader over the memory block, opened at creation.
struct DecodeJob {
  MemoryFile file{};
  OggVorbis_File vf{};
  int channels = 1;
  uint32_t rate = 44100;
  ALuint buffer = 0;
  ALuint source = 0;
  ~DecodeJob() { ov_clear(&vf); }
};

// At most as many decodes at once as there are cores. Never destroyed, like the output.
std::counting_semaphore<64>& DecodeSlots() {
  static auto* gate = new std::counting_semaphore<64>(
      std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 1, 64));
  return *gate;
}

// Decodes the whole stream to 16-bit little-endian PCM, hands it to OpenAL and returns its length
// in bytes. Runs on a worker thread; the stream waits for it before its first use.
uint64_t DecodeIntoBuffer(std::unique_ptr<DecodeJob> job) {
  DecodeSlots().acquire();
  // Decoded on pages of its own, given back as soon as OpenAL holds its copy (the heap would keep
  // such blocks, decoded on many threads, for the rest of the run).
  PageBlock pcm;
  const ogg_int64_t frames = ov_pcm_total(&job->vf, -1);
  const size_t frameBytes = static_cast<size_t>(job->channels) * 2;
  if (pcm.Reserve(std::max<size_t>(frames > 0 ? static_cast<size_t>(frames) * frameBytes : 0, 65536))) {
    char chunk[16384];
    int section = 0;
    for (;;) {
      const long n = ov_read(&job->vf, chunk, sizeof chunk, 0, 2, 1, &section);
      if (n == OV_HOLE) continue;
      if (n <= 0) break;
      const vorbis_info* now = ov_info(&job->vf, section);
      if (!now || now->channels != job->channels) break;  // a chained part of another layout: stop
      if (!pcm.Append(chunk, static_cast<size_t>(n))) break;
    }
  }
  DecodeSlots().release();
  pcm.Resize(pcm.size() / frameBytes * frameBytes);
  if (pcm.size() == 0 || !job->buffer) return 0;
  alBufferData(job->buffer, job->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size()), static_cast<ALsizei>(job->rate));
  alSourcei(job->source, AL_BUFFER, static_cast<ALint>(job->buffer));
  return pcm.size();
}

bool GenSource(Stream& s) {
  alGetError();
  alGenBuffers(1, &s.buffer);
  if (alGetError() != AL_NO_ERROR) {
    s.buffer = 0;
    return false;
  }
  alGenSources(1, &s.source);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &s.buffer);
    s.source = s.buffer = 0;
    return false;
  }
  alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);  // plain stereo playback, no 3D placement
  alSourcef(s.source, AL_GAIN, s.volume);
  return true;
}

void DetachSource(Stream& s) {
  if (s.source) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
  }
  if (s.buffer) alDeleteBuffers(1, &s.buffer);
  s.source = s.buffer = 0;
}

}  // namespace

bool SoundInit(int device, uint32_t freq, uint32_t /*flags*/, void* /*owner*/) {
  Output& out = Out();
  if (out.initialised) return out.result;
  out.initialised = true;
  if (device == 0) return out.result = false;
  out.device = alcOpenDevice(nullptr);
  if (!out.device) return out.result = false;
  const ALCint attributes[] = {ALC_FREQUENCY, static_cast<ALCint>(freq ? freq : 44100), 0};
  out.context = alcCreateContext(out.device, attributes);
  if (!out.context || !alcMakeContextCurrent(out.context)) {
    if (out.context) alcDestroyContext(out.context);
    alcCloseDevice(out.device);
    out.context = nullptr;
    out.device = nullptr;
    return out.result = false;
  }
  // The device closes as the process ends, quietly (OpenAL complains about a device left open).
  std::atexit(SoundClose);
  return out.result = true;
}

bool SoundIsSilent() { return Out().context == nullptr; }

void SoundClose() {
  Output& out = Out();
  if (!out.context) return;
  SoundWaitReady();
  for (auto& [handle, s] : out.streams) {
    (void)handle;
    s.playing = false;
    s.position = 0;
    s.positionHeld = false;
    DetachSource(s);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(out.context);
  alcCloseDevice(out.device);
  out.context = nullptr;
  out.device = nullptr;
}

HSTREAM SoundStreamCreateMemory(const void* data, uint64_t offset, uint64_t length, uint32_t /*flags*/) {
  if (!data || length == 0) return 0;
  auto job = std::make_unique<DecodeJob>();
  job->file = MemoryFile{static_cast<const unsigned char*>(data) + offset, static_cast<size_t>(length), 0};
  const ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
  if (ov_open_callbacks(&job->file, &job->vf, nullptr, 0, callbacks) != 0) {
    job->vf = OggVorbis_File{};  // nothing to clear
    return 0;
  }
  const vorbis_info* info = ov_info(&job->vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) return 0;
  Stream s;
  s.channels = job->channels = info->channels;
  s.rate = job->rate = static_cast<uint32_t>(info->rate);
  if (SoundIsSilent() || !GenSource(s)) {
    // Nothing to play it on: only its length is needed.
    const ogg_int64_t frames = ov_pcm_total(&job->vf, -1);
    s.length = frames > 0 ? static_cast<uint64_t>(frames) * s.channels * 2 : 0;
  } else {
    // Decoding runs beside the caller, so loading many sounds uses every core; the stream waits
    // for it at its first use.
    job->buffer = s.buffer;
    job->source = s.source;
    s.decoding = std::async(std::launch::async, DecodeIntoBuffer, std::move(job)).share();
  }
  Output& out = Out();
  const HSTREAM handle = out.nextHandle++;
  out.streams.emplace(handle, std::move(s));
  return handle;
}

void SoundWaitReady() {
  for (auto& entry : Out().streams) Find(entry.first);
}

bool SoundStreamFree(HSTREAM handle) {
  Stream* s = Find(handle);
  if (!s) return false;
  DetachSource(*s);
  Out().streams.erase(handle);
  return true;
}

bool SoundChannelPlay(HSTREAM handle, bool restart) {
  Stream* s = Find(handle);
  if (!s) return false;
  if (!s->source) {
    if (restart) s->position = 0;
    s->playing = s->position < s->length;
    return true;
  }
  const bool held = s->positionHeld;
  s->positionHeld = false;
  if (restart) {
    alSourceRewind(s->source);
    alSourcePlay(s->source);
    return true;
  }
  switch (SourceState(*s)) {
    case AL_PLAYING:
      break;  // plays on
    case AL_STOPPED:
      if (held) alSourcePlay(s->source);  // from the position set; else it stays at its end
      break;
    default:  // paused or never played: from where it stands
      alSourcePlay(s->source);
      break;
  }
  return true;
}

bool SoundChannelStop(HSTREAM handle) {
  Stream* s = Find(handle);
  if (!s) return false;
  s->playing = false;
  if (s->source && SourceState(*s) == AL_PLAYING) alSourcePause(s->source);
  return true;
}

bool SoundChannelSetAttribute(HSTREAM handle, uint32_t attrib, float value) {
  Stream* s = Find(handle);
  if (!s || attrib != SOUND_ATTRIB_VOL || !std::isfinite(value) || value < 0.0f) return false;
  s->volume = value;
  if (s->source) alSourcef(s->source, AL_GAIN, value);
  return true;
}

uint64_t SoundChannelSeconds2Bytes(HSTREAM handle, double seconds) {
  const Stream* s = Find(handle);
  if (!s || !(seconds > 0.0)) return 0;
  const double frames = std::floor(seconds * s->rate);
  return static_cast<uint64_t>(frames) * static_cast<uint64_t>(s->channels) * 2u;
}

bool SoundChannelSetPosition(HSTREAM handle, uint64_t position, uint32_t mode) {
  Stream* s = Find(handle);
  if (!s || mode != SOUND_POS_BYTE || position >= s->length) return false;
  const uint64_t frameBytes = static_cast<uint64_t>(s->channels) * 2u;
  position = position / frameBytes * frameBytes;
  s->position = position;
  if (!s->source) return true;
  alSourcei(s->source, AL_BYTE_OFFSET, static_cast<ALint>(position));
  const ALint state = SourceState(*s);
  s->positionHeld = state != AL_PLAYING && state != AL_PAUSED;
  return true;
}

bool SoundChannelIsPlaying(HSTREAM handle) {
  const Stream* s = Find(handle);
  if (!s) return false;
  if (!s->source) return s->playing;
  return SourceState(*s) == AL_PLAYING;
}

uint64_t SoundChannelGetPosition(HSTREAM handle) {
  const Stream* s = Find(handle);
  if (!s) return 0;
  if (!s->source) return s->position;
  const ALint state = SourceState(*s);
  if (state == AL_PLAYING || state == AL_PAUSED) {
    ALint offset = 0;
    alGetSourcei(s->source, AL_BYTE_OFFSET, &offset);
    return static_cast<uint64_t>(std::max<ALint>(offset, 0));
  }
  if (s->positionHeld) return s->position;
  return state == AL_STOPPED ? s->length : 0;
}

uint64_t SoundChannelGetLength(HSTREAM handle) {
  const Stream* s = Find(handle);
  return s ? s->length : 0;
}

float SoundChannelGetVolume(HSTREAM handle) {
  const Stream* s = Find(handle);
  return s ? s->volume : -1.0f;
}
