// The show's music: the background beds under the host's talk, the question bed, and the theme
// (opening takes and the closing).
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace snd {

namespace {

enum class Drums { None, Heart, Pulse, Beat, Half, Drive };
enum class BassLine { Hold, Eighths, Offbeat, Octaves, Push };
enum class ArpVoice { Pluck, Bell, EPiano };

// How one bed is played: key, chords, tempo and the band's parts.
struct BedPlan {
  int tonic;                // midi note of the key's tonic, in the bass octave
  std::vector<Chord> prog;  // one chord a bar; the bed goes round it
  double bpm;
  double minSeconds;
  Drums drums;
  BassLine bass;
  ArpVoice arp;
  int arpShape;  // 0 up, 1 up and down, 2 broken, 3 wandering
  int arpRate;   // arpeggio notes a beat
  bool strings;  // strings rather than the synth pad
  double bright;
  bool melody;  // a bell line over the later sections
  uint64_t seed;
};

const std::vector<int> kMajor = {0, 4, 7}, kMinor = {0, 3, 7}, kSus = {0, 5, 7},
                       kMaj7 = {0, 4, 7, 11}, kMin7 = {0, 3, 7, 10}, kDom7 = {0, 4, 7, 10},
                       kAdd9 = {0, 4, 7, 14};

Mono Play(ArpVoice v, double hz, double len, uint64_t seed) {
  switch (v) {
    case ArpVoice::Pluck:
      return Pluck(hz, len, seed);
    case ArpVoice::Bell:
      return Bell(hz, len);
    default:
      return EPiano(hz, len);
  }
}

// What plays in a section. A bed is often cut after a few seconds, so the groove is there from
// the first bar, softer; later sections add the bell line and lift the arpeggio an octave, and a
// long bed breathes once near the end with the drums down and the bass held.
struct Layers {
  bool bassLine, melody, lift;
  double drumLevel;
};

Layers SectionLayers(int section, int sections) {
  if (section == 0) return {true, false, false, 0.55};
  if (sections >= 4 && section == sections - 2) return {false, false, false, 0.3};
  const bool lift = section >= 2;
  return {true, lift, lift, lift ? 1.0 : 0.8};
}

void DrumBar(Stereo& kit, const BedPlan& p, double at, double beat, double level, bool fill,
             bool open, Rng& rng) {
  const double step = beat / 4;
  auto hit = [&](const Mono& m, int s, double g, double pan = 0) { kit.add(m, at + s * step, g * level, pan); };
  switch (p.drums) {
    case Drums::None:
      return;
    case Drums::Heart:
      hit(HeartBeat(), 0, 0.65);
      hit(HeartBeat(), 8, 0.55);
      for (int s = 2; s < 16; s += 4) hit(Shaker(rng.next()), s, 0.25, 0.4);
      break;
    case Drums::Pulse:
      hit(Kick(0.8), 0, 0.8);
      hit(Kick(0.8), 8, 0.7);
      for (int s = 2; s < 16; s += 4) hit(Hat(rng.next()), s, 0.35, 0.3);
      for (int s = 0; s < 16; ++s) hit(Shaker(rng.next()), s, s % 2 ? 0.12 : 0.2, -0.4);
      break;
    case Drums::Beat:
      hit(Kick(), 0, 0.85);
      hit(Kick(), 8, 0.75);
      if (rng.below(2)) hit(Kick(0.7), 10, 0.55);
      hit(Snare(rng.next()), 4, 0.45, 0.1);
      hit(Snare(rng.next()), 12, 0.5, 0.1);
      for (int s = 0; s < 16; s += 2) hit(Hat(rng.next(), open && s == 14), s, s % 4 ? 0.3 : 0.2, 0.35);
      break;
    case Drums::Half:
      hit(Kick(), 0, 0.85);
      hit(Kick(0.7), 11, 0.5);
      hit(Snare(rng.next(), 0.4), 8, 0.5, 0.1);
      for (int s = 0; s < 16; s += 2) hit(Hat(rng.next()), s, s % 4 ? 0.28 : 0.18, 0.35);
      if (open) hit(Hat(rng.next(), true), 14, 0.2, 0.35);
      break;
    case Drums::Drive:
      for (int s = 0; s < 16; s += 4) hit(Kick(), s, 0.8);
      hit(Snare(rng.next()), 4, 0.42, 0.1);
      hit(Snare(rng.next()), 12, 0.45, 0.1);
      for (int s = 0; s < 16; ++s) hit(Hat(rng.next(), open && s == 14), s, s % 4 == 2 ? 0.3 : 0.14, 0.35);
      break;
  }
  if (fill) {
    // A short run of toms into the next section.
    static const double kToms[] = {220, 180, 150, 120};
    for (int s = 12; s < 16; ++s) hit(Tom(kToms[s - 12], rng.next()), s, 0.45, 0.5 - 0.3 * (s - 12));
  }
}

void BassBar(Stereo& band, const BedPlan& p, int root, double at, double beat, bool full) {
  const double hz = MidiHz(root), up = MidiHz(root + 12), e = beat / 2;
  if (!full || p.bass == BassLine::Hold) {
    band.add(SubBass(hz, beat * 4 - 0.1), at, 0.8);
    return;
  }
  switch (p.bass) {
    case BassLine::Eighths:
      for (int i = 0; i < 8; ++i) band.add(Bass(hz, e * 0.7, i == 0 ? 1 : 0.6), at + i * e, i == 0 ? 0.75 : 0.55);
      break;
    case BassLine::Offbeat:
      band.add(Bass(hz, e * 0.8), at, 0.7);
      for (int i = 1; i < 8; i += 2) band.add(Bass(i == 5 ? up : hz, e * 0.8, 0.7), at + i * e, 0.6);
      break;
    case BassLine::Octaves:
      for (int i = 0; i < 8; ++i) band.add(Bass(i % 2 ? up : hz, e * 0.8, 0.7), at + i * e, 0.6);
      break;
    case BassLine::Push: {
      static const int kSteps[] = {0, 3, 6, 10, 12};
      static const int kLen[] = {3, 3, 4, 2, 4};
      for (int i = 0; i < 5; ++i)
        band.add(Bass(i == 3 ? up : hz, kLen[i] * beat / 4 * 0.85), at + kSteps[i] * beat / 4, 0.65);
      break;
    }
    case BassLine::Hold:
      break;
  }
}

void ArpBar(Stereo& band, const BedPlan& p, const std::vector<int>& chord, double at, double beat,
            bool lift, int section, Rng& rng) {
  const int steps = p.arpRate * 4;
  const double step = beat / p.arpRate;
  std::vector<int> notes = chord;
  const int shift = lift ? 12 : 0;
  for (int n : chord) notes.push_back(n + 12);
  const int count = int(notes.size());
  const int shape = (p.arpShape + section) % 4;
  int wander = 0;
  for (int s = 0; s < steps; ++s) {
    int idx = 0;
    switch (shape) {
      case 0:
        idx = s % count;
        break;
      case 1: {
        const int cycle = 2 * count - 2;
        const int k = s % cycle;
        idx = k < count ? k : cycle - k;
        break;
      }
      case 2: {
        static const int kBroken[] = {0, 2, 1, 3, 2, 4, 1, 3};
        idx = kBroken[s % 8] % count;
        break;
      }
      default:
        wander = std::clamp(wander + rng.below(3) - 1, 0, count - 1);
        idx = wander;
        break;
    }
    const double len = p.arp == ArpVoice::Pluck ? step * 1.6 : step * 0.8;
    const double accent = s % p.arpRate == 0 ? 1.0 : 0.7;
    const double pan = 0.5 * std::sin(s * 0.7 + section);
    band.add(Play(p.arp, MidiHz(notes[idx] + shift), len, rng.next()), at + s * step, 0.22 * accent, pan);
  }
}

void MelodyBar(Stereo& band, const std::vector<int>& chord, double at, double beat, Rng& rng) {
  // Two or three bell notes from the chord, a slow line over the band.
  static const double kRhythms[][3] = {{0, 1.5, 3}, {0, 2, -1}, {0.5, 2, 3.5}, {0, 2.5, -1}};
  const auto& r = kRhythms[rng.below(4)];
  for (double b : r) {
    if (b < 0) continue;
    const int n = chord[rng.below(int(chord.size()))] + 12;
    band.add(Bell(MidiHz(n), beat * 1.5), at + b * beat, 0.28, rng.bipolar() * 0.4);
  }
}

Stereo RenderBed(const BedPlan& p) {
  const double beat = 60.0 / p.bpm, bar = beat * 4;
  const int progLen = int(p.prog.size());
  const int sectionBars = 4;  // the arrangement changes every four bars, whatever the chords do
  int bars = int(std::ceil(p.minSeconds / bar));
  const int round = std::max(sectionBars, progLen);
  bars = (bars + round - 1) / round * round;
  const int sections = bars / sectionBars;
  const double ending = 3.0;
  Stereo band(bars * bar + ending), kit(bars * bar + ending);
  Rng rng(p.seed);

  for (int b = 0; b < bars; ++b) {
    const double at = b * bar;
    const Chord& c = p.prog[b % progLen];
    const int section = b / sectionBars;
    const Layers layers = SectionLayers(section, sections);
    const bool sectionEnd = (b + 1) % sectionBars == 0 && b + 1 < bars;
    const std::vector<int> chord = Voice(p.tonic + 12, c, p.tonic + 19);
    for (size_t i = 0; i < chord.size(); ++i) {
      const double pan = chord.size() > 1 ? 0.7 * (2.0 * i / (chord.size() - 1) - 1) : 0;
      const Mono m = p.strings ? Strings(MidiHz(chord[i]), bar - 0.2, p.bright, p.seed + b * 8 + i)
                               : Pad(MidiHz(chord[i]), bar - 0.1, p.bright, p.seed + b * 8 + i);
      band.add(m, at, 0.5 / std::sqrt(double(chord.size())), pan);
    }
    int root = p.tonic + c.root;
    while (root > p.tonic + 5) root -= 12;
    BassBar(band, p, root, at, beat, layers.bassLine);
    ArpBar(band, p, Voice(p.tonic + 12, c, p.tonic + 26), at, beat, layers.lift, section, rng);
    if (layers.melody && p.melody) MelodyBar(band, Voice(p.tonic + 12, c, p.tonic + 31), at, beat, rng);
    DrumBar(kit, p, at, beat, layers.drumLevel, sectionEnd, b % 2 == 1, rng);
  }
  // The bed ends on its home chord, left to ring.
  const double end = bars * bar;
  const std::vector<int> home = Voice(p.tonic + 12, p.prog[0], p.tonic + 19);
  AddChord(band, [&](double hz, double len) { return Pad(hz, len, p.bright, p.seed); }, home, end, 1.5, 0.5);
  band.add(SubBass(MidiHz(p.tonic), 1.5), end, 0.6);
  if (p.drums != Drums::None) kit.add(Cymbal(p.seed, 3.0), end, 0.35, -0.3);

  return Mixdown(std::move(band), kit, 0.28, 0.12, 2.5);
}

// A line of the theme: start beat, length in beats, semitones above the tonic.
struct Note {
  double beat, len;
  int tone;
};

struct Theme {
  int tonic;  // melody tonic, midi
  double bpm;
  std::vector<Chord> chords;    // one a bar
  std::vector<Note> melody;     // beats counted from the first bar
  Chord last;                   // the final chord
  int lastTone;                 // the melody's final note
  double rollSeconds;           // the timpani roll before the first bar (0: none)
  bool strings;
  uint64_t seed;
};

Stereo RenderTheme(const Theme& th) {
  const double beat = 60.0 / th.bpm, bar = beat * 4;
  const int bars = int(th.chords.size());
  const double start = th.rollSeconds;
  const double end = start + bars * bar;
  const double ring = 4.5;
  Stereo band(end + ring), kit(end + ring);
  Rng rng(th.seed);

  if (th.rollSeconds > 0) {
    kit.add(TimpaniRoll(MidiHz(th.tonic - 24 + 7), start, 0.1, 1.0, rng.next()), 0, 0.9);
    kit.add(ReverseCymbal(start, rng.next()), 0, 0.5, 0.3);
  }
  for (int b = 0; b < bars; ++b) {
    const double at = start + b * bar;
    const Chord& c = th.chords[b];
    const std::vector<int> chord = Voice(th.tonic - 12, c, th.tonic - 5);
    AddChord(band, [&](double hz, double len) {
      return th.strings ? Strings(hz, len, 0.8, th.seed + b) : Pad(hz, len, 0.8, th.seed + b);
    }, chord, at, bar - 0.1, 0.55);
    // Brass punches the chord on the downbeat and on the "and" of two.
    AddChord(band, [](double hz, double len) { return Brass(hz, len, 0.9); }, chord, at, beat * 0.9, 0.45);
    AddChord(band, [](double hz, double len) { return Brass(hz, len, 0.7); }, chord, at + beat * 1.5, beat * 0.4, 0.3);
    int root = th.tonic - 24 + c.root;
    band.add(Bass(MidiHz(root), beat * 1.4), at, 0.6);
    band.add(Bass(MidiHz(root), beat * 0.4), at + beat * 1.5, 0.45);
    band.add(Bass(MidiHz(root + 12), beat * 0.9), at + beat * 2, 0.5);
    band.add(Bass(MidiHz(root + 7), beat * 0.9), at + beat * 3, 0.5);
    kit.add(Timpani(MidiHz(root + 12), beat * 1.5, rng.next()), at, 0.5);
    kit.add(Kick(), at, 0.7);
    kit.add(Kick(0.8), at + beat * 2, 0.6);
    kit.add(Snare(rng.next()), at + beat, 0.45, 0.1);
    kit.add(Snare(rng.next()), at + beat * 3, 0.5, 0.1);
    for (int s = 0; s < 8; ++s) kit.add(Hat(rng.next()), at + s * beat / 2, s % 2 ? 0.25 : 0.15, 0.35);
    if (b == 0) kit.add(Cymbal(rng.next(), 2.5), at, 0.55, -0.3);
  }
  for (const Note& n : th.melody) {
    const double at = start + n.beat * beat;
    const double hz = MidiHz(th.tonic + n.tone);
    band.add(Brass(hz, n.len * beat * 0.92, 1.0), at, 0.55, -0.15);
    band.add(Brass(hz * 2, n.len * beat * 0.92, 0.6), at, 0.22, 0.15);
    band.add(Bell(hz * 2, n.len * beat), at, 0.12, 0.3);
  }
  // The final hit: the whole band and a crash, left to ring.
  const std::vector<int> last = Voice(th.tonic - 12, th.last, th.tonic - 5);
  AddChord(band, [&](double hz, double len) { return Strings(hz, len, 0.9, th.seed); }, last, end, ring - 1.5, 0.6);
  AddChord(band, [](double hz, double len) { return Brass(hz, len, 1.0); }, last, end, 2.2, 0.6);
  band.add(Brass(MidiHz(th.tonic + th.lastTone), 2.4, 1.0), end, 0.55);
  band.add(Bass(MidiHz(th.tonic - 24 + th.last.root), 2.2), end, 0.6);
  kit.add(Timpani(MidiHz(th.tonic - 24 + th.last.root + 12), 2.0, rng.next()), end, 0.7);
  kit.add(Boom(2.5, rng.next()), end, 0.5);
  kit.add(Cymbal(rng.next(), 4.0), end, 0.6, 0.3);
  kit.add(Cymbal(rng.next(), 4.0), end, 0.4, -0.3);

  return Mixdown(std::move(band), kit, 0.3, 0.18, 1.5);
}

// The theme's tune, in the major.
const std::vector<Note> kThemeTune = {
    {0, 1, 7}, {1, 0.5, 12}, {1.5, 0.5, 11}, {2, 1.5, 12}, {3.5, 0.5, 14},
    {4, 1, 16}, {5, 1, 14}, {6, 1, 12}, {7, 1, 9},
    {8, 1.5, 9}, {9.5, 0.5, 12}, {10, 1, 17}, {11, 1, 16},
    {12, 1, 14}, {13, 0.5, 12}, {13.5, 0.5, 11}, {14, 2, 14}};

// The same tune's heroic minor relative, for the second take of the opening.
const std::vector<Note> kThemeMinor = {
    {0, 0.5, 0}, {0.5, 0.5, 3}, {1, 1, 7}, {2, 0.75, 12}, {2.75, 0.25, 10}, {3, 1, 7},
    {4, 1, 8}, {5, 0.5, 7}, {5.5, 0.5, 5}, {6, 2, 3},
    {8, 0.5, 5}, {8.5, 0.5, 7}, {9, 1, 10}, {10, 1, 14}, {11, 1, 12},
    {12, 1.5, 11}, {13.5, 0.5, 12}, {14, 2, 14}};

}  // namespace

Stereo MusicBed(int which) {
  static const BedPlan kPlans[] = {
      // 1: after a wrong answer, while the mechanism waits: dark and slow.
      {38, {{0, kMinor}, {8, kMajor}, {5, kMin7}, {7, kDom7}}, 84, 30, Drums::Heart, BassLine::Hold,
       ArpVoice::Pluck, 2, 2, true, 0.35, false, 101},
      // 2: the round opens, or a right answer: bright and moving.
      {40, {{0, kAdd9}, {7, kMajor}, {9, kMin7}, {5, kMaj7}}, 112, 32, Drums::Beat, BassLine::Eighths,
       ArpVoice::Pluck, 0, 4, false, 0.8, true, 202},
      // 3: the final's prize count: proud and broad.
      {46, {{0, kMajor}, {4, kMinor}, {5, kMajor}, {7, kMajor}, {9, kMinor}, {5, kMaj7}, {2, kMin7}, {7, kSus}},
       100, 34, Drums::Pulse, BassLine::Octaves, ArpVoice::Bell, 1, 2, true, 0.7, true, 303},
      // 4: a player saved: calm, still watchful.
      {45, {{0, kMinor}, {8, kMaj7}, {3, kMajor}, {10, kMajor}}, 96, 30, Drums::Half, BassLine::Push,
       ArpVoice::EPiano, 2, 2, false, 0.5, true, 404},
      // 5: on with the game: driving.
      {42, {{0, kMinor}, {8, kMajor}, {3, kMajor}, {10, kSus}}, 124, 30, Drums::Drive, BassLine::Offbeat,
       ArpVoice::Pluck, 1, 4, false, 0.7, true, 505},
      // 6: a right answer: cheerful.
      {43, {{0, kMajor}, {10, kMajor}, {5, kMajor}, {0, kMajor}, {9, kMin7}, {5, kMajor}, {2, kDom7}, {7, kSus}},
       104, 34, Drums::Beat, BassLine::Push, ArpVoice::EPiano, 0, 2, true, 0.8, true, 606},
  };
  return RenderBed(kPlans[std::clamp(which, 1, 6) - 1]);
}

Stereo QuestionBed(bool clear) {
  // The question hangs in the air: a minor pulse with ticking hats and a high bell figure.
  BedPlan p{36, {{0, kMinor}, {8, kMajor}, {5, kMinor}, {7, kDom7}, {0, kMinor}, {8, kMaj7}, {1, kMajor}, {7, kSus}},
            96, 40, Drums::Half, BassLine::Eighths, ArpVoice::Bell, 1, 4, true, 0.5, false, 707};
  if (clear) {
    p.drums = Drums::None;
    p.bass = BassLine::Hold;
    p.arpRate = 2;
    p.minSeconds = 20;
    p.seed = 808;
  }
  return RenderBed(p);
}

Stereo ThemeIntro(int take) {
  if (take == 2)
    return RenderTheme({62, 116, {{0, kMinor}, {8, kMajor}, {10, kMajor}, {7, kMajor}}, kThemeMinor,
                        {0, kMajor}, 12, 2.0, true, 909});
  return RenderTheme({58, 120, {{0, kMajor}, {9, kMinor}, {5, kMajor}, {7, kDom7}}, kThemeTune,
                      {0, kAdd9}, 12, 2.0, false, 1010});
}

Stereo Closing() {
  return RenderTheme({58, 92, {{0, kMajor}, {9, kMinor}, {5, kMajor}, {7, kDom7}}, kThemeTune,
                      {0, kMaj7}, 12, 0, true, 1111});
}

}  // namespace snd
