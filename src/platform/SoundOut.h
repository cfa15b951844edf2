#pragma once
#include <cstdint>

// Sound output: a few calls in the shape of a stream audio library, over OpenAL Soft.
// A stream is created over an OGG Vorbis file held in memory and plays from that memory: the
// output's own thread decodes a playing stream a little ahead (under a second) into a queue of
// OpenAL buffers, so nothing is read from disk and the decoded sound never sits in memory whole
// (the game's seven minutes of music would take some 75 MB). Positions and lengths count bytes of
// the decoded 16-bit PCM (frames x channels x 2).
//
// When no output device opens, the program goes on silent: every call stays valid and each stream
// keeps its state (playing, position, volume) without sounding; a silent stream's position only
// moves when it is set or the stream is restarted.
//
// Calls return false (or 0) for an unknown handle and do nothing else. They may come from any
// thread; the game makes them from its user-interface thread.

using HSTREAM = uint32_t;

enum : uint32_t { SOUND_ATTRIB_VOL = 2 };  // the volume attribute, 0 to 1
enum : uint32_t { SOUND_POS_BYTE = 0 };    // position mode: bytes

// Starts the output. device -1 is the system's default device, 0 means no sound; freq is the output
// rate; flags and owner are accepted for the callers' sake. Returns false when the output runs
// silent. A second call changes nothing and returns the first call's result.
bool SoundInit(int device, uint32_t freq, uint32_t flags, void* owner);
bool SoundIsSilent();  // true until SoundInit has opened a device
// Closes the output device and ends the output's thread; the streams stay valid and go on silent.
// The game calls it at its end (EndBackgroundThreads); tests use it to flush a device. When
// nothing called it, it runs as the process exits.
void SoundClose();

// A stream over length bytes of OGG Vorbis data at data + offset; the block must stay valid until
// the stream is freed. Returns 0 when the bytes are not an OGG Vorbis sound (mono or stereo).
HSTREAM SoundStreamCreateMemory(const void* data, uint64_t offset, uint64_t length, uint32_t flags);
bool SoundStreamFree(HSTREAM handle);

// restart: from the beginning, also when playing already; otherwise on from where it stands.
bool SoundChannelPlay(HSTREAM handle, bool restart);
// Stops the stream where it stands; a later play without restart goes on from there.
bool SoundChannelStop(HSTREAM handle);
// Only SOUND_ATTRIB_VOL: 0 to 1. A value that is not a finite number of 0 or more is refused.
bool SoundChannelSetAttribute(HSTREAM handle, uint32_t attrib, float value);
uint64_t SoundChannelSeconds2Bytes(HSTREAM handle, double seconds);  // 0 for an unknown handle
// mode SOUND_POS_BYTE only; a position at or beyond the end is refused.
bool SoundChannelSetPosition(HSTREAM handle, uint64_t position, uint32_t mode);

// State, as the game and its tests read it.
bool SoundChannelIsPlaying(HSTREAM handle);
uint64_t SoundChannelGetPosition(HSTREAM handle);
uint64_t SoundChannelGetLength(HSTREAM handle);
float SoundChannelGetVolume(HSTREAM handle);  // -1 for an unknown handle
