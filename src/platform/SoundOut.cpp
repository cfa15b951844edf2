#include "platform/SoundOut.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// Each playing stream keeps this much decoded ahead: four buffers of a fifth of a second. The
// feeder tops the queue up every few milliseconds, far inside that margin.
constexpr int kQueueBuffers = 4;
constexpr double kBufferSeconds = 0.2;
constexpr auto kFeedPeriod = std::chrono::milliseconds(20);

// The OGG data in memory, read by the Vorbis decoder.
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

struct Decoder {
  MemoryFile file{};
  OggVorbis_File vf{};
  bool open = false;
  ~Decoder() {
    if (open) ov_clear(&vf);
  }
};

struct Stream {
  uint32_t rate = 44100;
  int channels = 1;
  uint64_t frames = 0;   // length in frames
  float volume = 1.0f;
  bool playing = false;  // asked to play and not yet at its end
  bool paused = false;   // stopped where it stood, to go on from there
  // A position set while the stream stood still, where the next play without restart begins.
  bool held = false;
  uint64_t heldFrame = 0;
  uint64_t silentFrame = 0;  // the position of a stream without output

  // With an output device:
  std::unique_ptr<Decoder> decoder;
  ALuint source = 0;
  std::array<ALuint, kQueueBuffers> buffers{};
  std::vector<ALuint> spare;       // buffers not in the source's queue
  std::deque<uint64_t> queued;     // frames of each queued buffer, oldest first
  uint64_t queueStart = 0;         // frame at which the oldest queued buffer begins
  uint64_t decodedTo = 0;          // next frame the decoder gives
  bool atEnd = false;              // the decoder has given everything

  uint64_t FrameBytes() const { return static_cast<uint64_t>(channels) * 2u; }
};

struct Output {
  std::mutex lock;  // guards everything below; the feeder takes it for each round
  bool initialised = false;
  bool result = false;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  HSTREAM nextHandle = 1;
  std::unordered_map<HSTREAM, Stream> streams;
  std::vector<char> scratch;  // decoding buffer, used under the lock
  std::thread feeder;
  std::condition_variable wake;
  bool stopFeeder = false;
};

// Never destroyed: streams may be freed by other modules' exit code.
Output& Out() {
  static Output* output = new Output;
  return *output;
}

Stream* Find(HSTREAM handle) {
  auto it = Out().streams.find(handle);
  return it == Out().streams.end() ? nullptr : &it->second;
}

ALint SourceState(const Stream& s) {
  ALint state = AL_INITIAL;
  alGetSourcei(s.source, AL_SOURCE_STATE, &state);
  return state;
}

// Decodes up to one buffer's worth from the decoder's position into buffer and queues it.
// Returns false when the sound has nothing more.
bool QueueNext(Stream& s, ALuint buffer) {
  std::vector<char>& scratch = Out().scratch;
  const size_t want = static_cast<size_t>(kBufferSeconds * s.rate) * s.FrameBytes();
  scratch.resize(want);
  size_t got = 0;
  int section = 0;
  while (got < want) {
    const long n = ov_read(&s.decoder->vf, scratch.data() + got, static_cast<int>(want - got), 0, 2, 1, &section);
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    const vorbis_info* now = ov_info(&s.decoder->vf, section);
    if (!now || now->channels != s.channels) break;  // a chained part of another layout: the end
    got += static_cast<size_t>(n);
  }
  got = got / s.FrameBytes() * s.FrameBytes();
  if (got < want) s.atEnd = true;
  if (got == 0) return false;
  alBufferData(buffer, s.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch.data(),
               static_cast<ALsizei>(got), static_cast<ALsizei>(s.rate));
  alSourceQueueBuffers(s.source, 1, &buffer);
  s.queued.push_back(got / s.FrameBytes());
  s.decodedTo += got / s.FrameBytes();
  return true;
}

// Takes back the buffers the source has played and tops its queue up; restarts a source that ran
// dry before the end (a busy machine may starve it); notices the end.
void Feed(Stream& s) {
  ALint processed = 0;
  alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !s.queued.empty(); --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(s.source, 1, &buffer);
    s.queueStart += s.queued.front();
    s.queued.pop_front();
    s.spare.push_back(buffer);
  }
  if (!s.playing && !s.paused) return;
  while (!s.spare.empty() && !s.atEnd) {
    if (!QueueNext(s, s.spare.back())) break;
    s.spare.pop_back();
  }
  if (!s.playing) return;
  const ALint state = SourceState(s);
  if (state == AL_STOPPED || state == AL_INITIAL) {
    if (!s.queued.empty()) alSourcePlay(s.source);
    else if (s.atEnd) s.playing = false;  // played to its end
  }
}

// Empties the queue and sets the decoder to a frame; with play, starts from there at once.
void StartAt(Stream& s, uint64_t frame, bool play) {
  alSourceStop(s.source);
  alSourcei(s.source, AL_BUFFER, 0);
  alSourceRewind(s.source);  // initial: nothing of a new queue counts as played until it plays
  s.queued.clear();
  s.spare.assign(s.buffers.begin(), s.buffers.end());
  s.atEnd = frame >= s.frames;
  if (!s.atEnd && ov_pcm_seek(&s.decoder->vf, static_cast<ogg_int64_t>(frame)) != 0) s.atEnd = true;
  s.queueStart = s.decodedTo = frame;
  s.held = false;
  s.playing = play && !s.atEnd;
  s.paused = !play && !s.atEnd;
  if (!s.atEnd && QueueNext(s, s.spare.back())) s.spare.pop_back();  // the first buffer now
  if (s.playing) {
    alSourcePlay(s.source);
    Out().wake.notify_one();  // the feeder fills the rest of the queue
  } else if (s.paused) {
    Feed(s);
  }
}

void FeederLoop() {
  Output& out = Out();
  std::unique_lock<std::mutex> guard(out.lock);
  while (!out.stopFeeder) {
    for (auto& entry : out.streams)
      if (entry.second.source && entry.second.playing) Feed(entry.second);
    out.wake.wait_for(guard, kFeedPeriod);
  }
}

bool AttachSource(Stream& s) {
  alGetError();
  alGenSources(1, &s.source);
  if (alGetError() != AL_NO_ERROR) {
    s.source = 0;
    return false;
  }
  alGenBuffers(kQueueBuffers, s.buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &s.source);
    s.source = 0;
    s.buffers.fill(0);
    return false;
  }
  s.spare.assign(s.buffers.begin(), s.buffers.end());
  alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);  // plain stereo playback, no 3D placement
  alSourcef(s.source, AL_GAIN, s.volume);
  return true;
}

void DetachSource(Stream& s) {
  if (s.source) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
    alDeleteBuffers(kQueueBuffers, s.buffers.data());
  }
  s.source = 0;
  s.buffers.fill(0);
  s.spare.clear();
  s.queued.clear();
}

uint64_t PositionFrame(Stream& s) {
  if (s.held) return s.heldFrame;
  if (!s.source) return s.silentFrame;
  Feed(s);
  uint64_t frame = s.queueStart;
  const ALint state = SourceState(s);
  if (state == AL_PLAYING || state == AL_PAUSED) {
    ALint offset = 0;
    alGetSourcei(s.source, AL_SAMPLE_OFFSET, &offset);
    frame += static_cast<uint64_t>(std::max<ALint>(offset, 0));
  } else if (!s.paused) {
    for (uint64_t n : s.queued) frame += n;  // ran dry: everything queued has been heard
  }  // set to a place while stopped: it stands at the head of its queue
  return std::min(frame, s.frames);
}

}  // namespace

bool SoundInit(int device, uint32_t freq, uint32_t /*flags*/, void* /*owner*/) {
  Output& out = Out();
  std::lock_guard<std::mutex> guard(out.lock);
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
  out.stopFeeder = false;
  out.feeder = std::thread(FeederLoop);
  // The device closes as the process ends, quietly (OpenAL complains about a device left open).
  std::atexit(SoundClose);
  return out.result = true;
}

bool SoundIsSilent() {
  std::lock_guard<std::mutex> guard(Out().lock);
  return Out().context == nullptr;
}

void SoundClose() {
  Output& out = Out();
  {
    std::lock_guard<std::mutex> guard(out.lock);
    if (!out.context) return;
    out.stopFeeder = true;
  }
  out.wake.notify_all();
  if (out.feeder.joinable()) out.feeder.join();
  std::lock_guard<std::mutex> guard(out.lock);
  for (auto& entry : out.streams) {
    Stream& s = entry.second;
    DetachSource(s);
    s.decoder.reset();
    s.playing = s.paused = s.held = false;
    s.silentFrame = 0;
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(out.context);
  alcCloseDevice(out.device);
  out.context = nullptr;
  out.device = nullptr;
}

HSTREAM SoundStreamCreateMemory(const void* data, uint64_t offset, uint64_t length, uint32_t /*flags*/) {
  if (!data || length == 0) return 0;
  auto decoder = std::make_unique<Decoder>();
  decoder->file = MemoryFile{static_cast<const unsigned char*>(data) + offset, static_cast<size_t>(length), 0};
  const ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
  if (ov_open_callbacks(&decoder->file, &decoder->vf, nullptr, 0, callbacks) != 0) return 0;
  decoder->open = true;
  const vorbis_info* info = ov_info(&decoder->vf, -1);
  const ogg_int64_t frames = ov_pcm_total(&decoder->vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || frames <= 0) return 0;

  Stream s;
  s.channels = info->channels;
  s.rate = static_cast<uint32_t>(info->rate);
  s.frames = static_cast<uint64_t>(frames);
  Output& out = Out();
  std::lock_guard<std::mutex> guard(out.lock);
  if (out.context && AttachSource(s)) s.decoder = std::move(decoder);
  const HSTREAM handle = out.nextHandle++;
  out.streams.emplace(handle, std::move(s));
  return handle;
}

bool SoundStreamFree(HSTREAM handle) {
  std::lock_guard<std::mutex> guard(Out().lock);
  Stream* s = Find(handle);
  if (!s) return false;
  DetachSource(*s);
  Out().streams.erase(handle);
  return true;
}

bool SoundChannelPlay(HSTREAM handle, bool restart) {
  std::lock_guard<std::mutex> guard(Out().lock);
  Stream* s = Find(handle);
  if (!s) return false;
  if (!s->source) {
    if (restart) s->silentFrame = 0;
    else if (s->held) s->silentFrame = s->heldFrame;
    s->held = false;
    s->playing = s->silentFrame < s->frames;
    return true;
  }
  if (restart) {
    StartAt(*s, 0, true);
  } else if (s->held) {
    StartAt(*s, s->heldFrame, true);
  } else if (s->paused) {
    s->paused = false;
    s->playing = true;
    alSourcePlay(s->source);
    Out().wake.notify_one();
  } else if (!s->playing && s->queueStart == 0 && s->queued.empty()) {
    StartAt(*s, 0, true);  // never played
  }
  // Playing already: it plays on. At its end: nothing is left to play.
  return true;
}

bool SoundChannelStop(HSTREAM handle) {
  std::lock_guard<std::mutex> guard(Out().lock);
  Stream* s = Find(handle);
  if (!s) return false;
  if (s->source && s->playing) {
    alSourcePause(s->source);
    s->paused = true;
  }
  s->playing = false;
  return true;
}

bool SoundChannelSetAttribute(HSTREAM handle, uint32_t attrib, float value) {
  std::lock_guard<std::mutex> guard(Out().lock);
  Stream* s = Find(handle);
  if (!s || attrib != SOUND_ATTRIB_VOL || !std::isfinite(value) || value < 0.0f) return false;
  s->volume = value;
  if (s->source) alSourcef(s->source, AL_GAIN, value);
  return true;
}

uint64_t SoundChannelSeconds2Bytes(HSTREAM handle, double seconds) {
  std::lock_guard<std::mutex> guard(Out().lock);
  const Stream* s = Find(handle);
  if (!s || !(seconds > 0.0)) return 0;
  return static_cast<uint64_t>(std::floor(seconds * s->rate)) * s->FrameBytes();
}

bool SoundChannelSetPosition(HSTREAM handle, uint64_t position, uint32_t mode) {
  std::lock_guard<std::mutex> guard(Out().lock);
  Stream* s = Find(handle);
  if (!s || mode != SOUND_POS_BYTE) return false;
  const uint64_t frame = position / s->FrameBytes();
  if (frame >= s->frames) return false;
  if (!s->source) {
    s->silentFrame = frame;
    s->held = false;
  } else if (s->playing || s->paused) {
    StartAt(*s, frame, s->playing);
  } else {
    s->held = true;
    s->heldFrame = frame;
  }
  return true;
}

bool SoundChannelIsPlaying(HSTREAM handle) {
  std::lock_guard<std::mutex> guard(Out().lock);
  Stream* s = Find(handle);
  if (!s) return false;
  if (s->source && s->playing) Feed(*s);
  return s->playing;
}

uint64_t SoundChannelGetPosition(HSTREAM handle) {
  std::lock_guard<std::mutex> guard(Out().lock);
  Stream* s = Find(handle);
  return s ? PositionFrame(*s) * s->FrameBytes() : 0;
}

uint64_t SoundChannelGetLength(HSTREAM handle) {
  std::lock_guard<std::mutex> guard(Out().lock);
  const Stream* s = Find(handle);
  return s ? s->frames * s->FrameBytes() : 0;
}

float SoundChannelGetVolume(HSTREAM handle) {
  std::lock_guard<std::mutex> guard(Out().lock);
  const Stream* s = Find(handle);
  return s ? s->volume : -1.0f;
}
