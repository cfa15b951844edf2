// The game's sounds, synthesised from nothing but oscillators, noise and envelopes.
#pragma once

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// Writes the 30 sound files (<name>.ogg, 44.1 kHz stereo Vorbis) into soundsDir, creating it when
// needed. The bytes are the same at every run. On failure returns false and says why in *error.
bool WriteSounds(const QString& soundsDir, QString* error);

// The synthesis kit the sound recipes are built from. Times are in seconds, frequencies in Hz.
namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

constexpr double kLoudness = -18;  // every take of the game is brought to this level (dBFS)
constexpr double kCeiling = -3.0;  // peak ceiling, with headroom for what the Vorbis coder adds

inline int Frames(double seconds) { return seconds <= 0 ? 0 : int(seconds * kRate + 0.5); }
double MidiHz(double note);

// sin(2 pi x) from a table: the oscillators call it millions of times a second.
constexpr int kSinSize = 4096;
extern const std::vector<double> kSinTable;  // kSinSize + 1 entries over one cycle
inline double SinCycle(double x) {
  const double p = (x - std::floor(x)) * kSinSize;
  const int i = std::min(int(p), kSinSize - 1);
  return kSinTable[i] + (kSinTable[i + 1] - kSinTable[i]) * (p - i);
}

// A mono voice rendered sample by sample: fn(t) gives the value at time t. The last 10 ms fade
// out, so that a voice cut before it has died away does not click.
void FadeTail(Mono& m);
template <typename Fn>
Mono Render(double seconds, Fn fn) {
  Mono m(Frames(seconds));
  for (int i = 0; i < int(m.size()); ++i) m[i] = float(fn(double(i) / kRate));
  FadeTail(m);
  return m;
}

// A stereo take that voices are mixed into.
struct Stereo {
  explicit Stereo(double seconds) : l(Frames(seconds)), r(Frames(seconds)) {}
  std::vector<float> l, r;
  int frames() const { return int(l.size()); }
  double seconds() const { return double(l.size()) / kRate; }
  // Adds a mono voice at a time with a gain and a pan (-1 left .. +1 right); a voice running past
  // the end is cut.
  void add(const Mono& voice, double at, double gain, double pan = 0);
  void add(const Stereo& other, double at, double gain);
  void scale(double gain);
  // Multiplies by a gain curve of time (for fades and swells).
  void shape(const std::function<double(double)>& gainAt);
};

// Deterministic noise source; every sound seeds its own.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint64_t next();
  double uniform();                 // [0, 1)
  double bipolar() { return uniform() * 2 - 1; }
  int below(int n) { return int(next() % uint64_t(n)); }

 private:
  uint64_t s_;
};

// A band-limited oscillator whose frequency may change from sample to sample.
enum class Wave { Sine, Saw, Square, Triangle };
class Osc {
 public:
  explicit Osc(Wave w, double phase = 0) : wave_(w), phase_(phase) {}
  float tick(double hz);

 private:
  Wave wave_;
  double phase_;
};

// Biquad filter (low-pass, high-pass, band-pass) with fixed coefficients.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q = 0.707);
  static Biquad HighPass(double hz, double q = 0.707);
  static Biquad BandPass(double hz, double q);
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
  float tick(float x);

 private:
  double b0_, b1_, b2_, a1_, a2_, z1_ = 0, z2_ = 0;
};

// State-variable filter for sweeps: the cutoff may move every sample.
class Svf {
 public:
  enum Mode { Low, Band, High };
  explicit Svf(Mode m, double q = 0.707) : mode_(m), k_(1.0 / q) {}
  float tick(float x, double hz);

 private:
  Mode mode_;
  double k_, ic1_ = 0, ic2_ = 0, lastHz_ = -1, g_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

// Envelopes.
double Adsr(double t, double len, double a, double d, double s, double r);  // len: held time
double Decay(double t, double tau);                                          // e^(-t/tau), 0 before 0
inline double Lerp(double a, double b, double x) { return a + (b - a) * x; }
double Ramp(double t, double t0, double t1);                                 // 0 .. 1 between t0, t1

// Brings the take to the target loudness and keeps every sample under the peak ceiling.
void Master(Stereo& s, double loudnessDb, double ceilingDb);

// The last steps of every take: the band and the drums mixed, each sent to the room by its own
// amount, faded out over the last `fade` seconds and mastered.
Stereo Mixdown(Stereo band, const Stereo& kit, double bandWet, double kitWet, double fade);

// Encodes a take as Ogg Vorbis (VBR quality q) with a fixed stream serial number.
bool EncodeOgg(const Stereo& s, int serial, double quality, std::vector<unsigned char>* out,
               QString* error);

// Instruments: each renders one mono note; len is the held time, the release follows it.
Mono Pad(double hz, double len, double bright, uint64_t seed);
Mono Strings(double hz, double len, double bright, uint64_t seed);
Mono Brass(double hz, double len, double bright = 1);
Mono Bass(double hz, double len, double bright = 1);
Mono SubBass(double hz, double len);
Mono Pluck(double hz, double len, uint64_t seed);
Mono Bell(double hz, double len);
Mono EPiano(double hz, double len);
// Drums and noises.
Mono Kick(double gain = 1, double tune = 1);
Mono Snare(uint64_t seed, double len = 0.25);
Mono Hat(uint64_t seed, bool open = false);
Mono Shaker(uint64_t seed);
Mono Tom(double hz, uint64_t seed);
Mono Timpani(double hz, double len, uint64_t seed);
Mono TimpaniRoll(double hz, double len, double from, double to, uint64_t seed);
Mono Cymbal(uint64_t seed, double len = 2.5);
Mono ReverseCymbal(double len, uint64_t seed);
Mono Whoosh(double len, double fromHz, double toHz, uint64_t seed);
Mono Boom(double len, uint64_t seed);
Mono Tick(double hz, uint64_t seed);
Mono Clank(uint64_t seed);
Mono HeartBeat();

// A chord as semitones above a root note (midi number).
struct Chord {
  int root;                // semitones above the key's tonic
  std::vector<int> tones;  // intervals above the chord root
};
// Plays a chord on an instrument with every tone spread over the stereo field.
void AddChord(Stereo& s, const std::function<Mono(double hz, double len)>& inst,
              const std::vector<int>& midiNotes, double at, double len, double gain,
              double spread = 0.6);
// Chord tones placed near a centre note, each moved by octaves to the nearest position.
std::vector<int> Voice(int tonic, const Chord& c, int centre);

// The music, each piece a finished (mastered) take; the effects are made in Sounds.cpp.
Stereo MusicBed(int which);        // 1 to 6: vq_bg1 .. vq_bg6
Stereo QuestionBed(bool clear);    // vq_question, or the quieter question_clear
Stereo ThemeIntro(int take);       // vq_intro, vq_intro_Take_2
Stereo Closing();

}  // namespace snd
