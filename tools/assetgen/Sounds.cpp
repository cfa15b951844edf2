// The 30 sounds of the show: the effects made here, the music in SoundsMusic.cpp, and the writer
// that encodes them all into the game's sounds folder.
#include "Sounds.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <utility>

using namespace snd;

namespace {

using Inst = std::function<Mono(double hz, double len)>;

Inst BrassOf(double bright) {
  return [bright](double hz, double len) { return Brass(hz, len, bright); };
}
Inst StringsOf(double bright, uint64_t seed) {
  return [bright, seed](double hz, double len) { return Strings(hz, len, bright, seed); };
}

std::vector<int> Notes(int base, const std::vector<int>& tones) {
  std::vector<int> n;
  for (int t : tones) n.push_back(base + t);
  return n;
}

// The orchestra hits a chord: brass doubled an octave up, strings under it, a drum on the root.
void Stab(Stereo& band, Stereo& kit, int base, const std::vector<int>& tones, double at, double len,
          double gain, uint64_t seed) {
  const std::vector<int> notes = Notes(base, tones);
  AddChord(band, BrassOf(1.0), notes, at, len, gain);
  AddChord(band, BrassOf(0.6), Notes(base + 12, tones), at, len, gain * 0.35);
  AddChord(band, StringsOf(0.9, seed), notes, at, len + 0.15, gain * 0.5);
  band.add(Bass(MidiHz(base - 12), len), at, gain * 0.6);
  kit.add(Timpani(MidiHz(base - 12), len + 0.4, seed), at, gain * 0.7);
}

// The kit lands on a beat: bass drum and crash.
void Crash(Stereo& kit, double at, double ring, double gain, Rng& rng) {
  kit.add(Kick(), at, gain * 1.3);
  kit.add(Cymbal(rng.next(), ring), at, gain, 0.3);
}

// A shower of little bells: coins, sparkle.
void Sparkle(Stereo& band, double at, double len, int count, int base, uint64_t seed) {
  static const int kPenta[] = {0, 2, 4, 7, 9};
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const int note = base + kPenta[rng.below(5)] + 12 * rng.below(2);
    const double t = at + len * std::pow(rng.uniform(), 1.5);
    band.add(Bell(MidiHz(note), 0.35), t, 0.16 * (1 - (t - at) / (len * 1.3)), rng.bipolar() * 0.8);
  }
}

// A string section holding a chord: the tension and relief beds of the effects.
void Hold(Stereo& band, int base, const std::vector<int>& tones, double at, double len, double gain,
          uint64_t seed) {
  AddChord(band, StringsOf(0.6, seed), Notes(base, tones), at, len, gain, 0.8);
}

// A train of clicks whose rate follows rateAt(t): the ratchet of the spinning mechanism.
void Ratchet(Stereo& kit, double from, double to, const std::function<double(double)>& rateAt,
             const std::function<double(double)>& pitchAt, double gain, uint64_t seed) {
  Rng rng(seed);
  double t = from;
  int k = 0;
  while (t < to) {
    kit.add(Tick(pitchAt(t), rng.next()), t, gain, k % 2 ? 0.35 : -0.35);
    t += 1 / std::max(rateAt(t), 0.5);
    ++k;
  }
}

// The motor of the mechanism: a buzzing saw whose pitch follows hzAt(t), in a band-pass.
Mono Motor(double len, const std::function<double(double)>& hzAt,
           const std::function<double(double)>& levelAt) {
  Osc saw(Wave::Saw), wob(Wave::Sine);
  Svf bp(Svf::Band, 2.0);
  return Render(len, [&](double t) {
    const double hz = hzAt(t) * (1 + 0.01 * wob.tick(6));
    return bp.tick(saw.tick(hz), hz * 3) * levelAt(t) * 0.9;
  });
}

// A long tone sliding from one pitch to another: the drop of a fall.
Mono Glide(double len, double fromHz, double toHz) {
  Osc a(Wave::Saw), b(Wave::Saw);
  Svf lp(Svf::Low, 1.2);
  return Render(len, [&](double t) {
    const double x = Ramp(t, 0, len);
    const double hz = fromHz * std::pow(toHz / fromHz, x * x);
    const double v = a.tick(hz) + b.tick(hz * 1.006);
    return lp.tick(float(v * 0.5), hz * 4 + 200) * (1 - x) * Ramp(t, 0, 0.01) * 0.7;
  });
}

// --- the clock ----------------------------------------------------------------------------------

Stereo Clock() {
  // The answer clock: a tick-tock over a pulse, the harmony climbing a semitone every five
  // seconds; the last seconds tick twice as fast, and it runs on past the end of the count.
  const double len = 25.5;
  Stereo band(len), kit(len);
  Rng rng(2020);
  for (int k = 0; k < 51; ++k) {
    const double t = k * 0.5;
    const bool tick = k % 2 == 0;
    kit.add(Tick(tick ? 1900 : 1450, rng.next()), t, tick ? 0.55 : 0.42, tick ? -0.25 : 0.25);
    if (t >= 15) kit.add(Tick(2500, rng.next()), t + 0.25, 0.3, 0.5);
  }
  for (int block = 0; block < 5; ++block) {
    const double at = block * 5.0;
    const int base = 45 + block;  // A, B flat, B, C, C sharp
    Hold(band, base, {0, 7, 12, 15}, at, 4.9, 0.5, 30 + block);
    band.add(SubBass(MidiHz(base - 12), 4.8), at, 0.45);
    if (block >= 3) band.add(Strings(MidiHz(base + 24 + 3), 4.8, 0.8, 40 + block), at, 0.22, 0.3);
  }
  for (int s = 0; s < 25; ++s) {
    const int base = 45 + s / 5;
    band.add(Bass(MidiHz(base - 12), 0.25, 0.8), s, 0.5);
    if (s >= 10) band.add(Bass(MidiHz(base - 12), 0.18, 0.6), s + 0.5, 0.35);
    if (s >= 20) kit.add(HeartBeat(), s, 0.7);
  }
  kit.add(Timpani(MidiHz(37), 1.5, rng.next()), 20, 0.6);
  kit.add(Cymbal(rng.next(), 2.0), 20, 0.25);
  return Mixdown(std::move(band), kit, 0.22, 0.08, 1.0);
}

// --- the mechanism ------------------------------------------------------------------------------

Stereo MechanismOpen() {
  // The lever goes down and the ring spins up; after six seconds it spins on at full speed, for
  // as long as a player may take to stop it.
  const double len = 20, rise = 6;
  Stereo band(len), kit(len);
  Rng rng(1919);
  auto speed = [rise](double t) { const double x = Ramp(t, 0, rise); return x * x * (3 - 2 * x); };
  kit.add(Clank(rng.next()), 0, 0.8);
  Ratchet(kit, 0.1, len, [&](double t) { return 3 + 19 * speed(t); },
          [&](double t) { return 900 + 700 * speed(t); }, 0.35, rng.next());
  // The motor comes forward while it speeds up, then sits back and throbs with the turning ring.
  band.add(Motor(len, [&](double t) { return 55 * (1 + 3 * speed(t)); },
                 [&](double t) {
                   const double settle = 1 - 0.5 * Ramp(t, rise, rise + 2);
                   return (0.3 + 0.5 * speed(t)) * settle * (1 + 0.3 * speed(t) * SinCycle(2.5 * t));
                 }),
           0, 0.5);
  band.add(Whoosh(rise, 250, 4000, rng.next()), 0, 0.35, -0.3);
  // A sequenced synth line climbs with the spin, a semitone every second and a half, then stays up.
  const double step = 60.0 / 132 / 4;
  static const int kFigure[] = {0, 12, 7, 12, 3, 12, 7, 10};
  for (int s = 0; s * step < len - 0.3; ++s) {
    const int climb = std::min(int(s * step / 1.5), 4);
    const int note = 45 + climb + kFigure[s % 8];
    band.add(Bass(MidiHz(note), step * 0.7, 0.5 + 0.5 * speed(s * step)), s * step, 0.3, s % 2 ? 0.3 : -0.3);
  }
  for (int b = 0; b < 4; ++b) Hold(band, 57 + b, {0, 3, 7}, b * 1.5, 1.5, 0.25 + 0.08 * b, 60 + b);
  // At full speed the strings sway between the minor home chord and the major a third below.
  for (int k = 0; 6 + k * 2.0 < len - 0.5; ++k)
    Hold(band, k % 2 ? 57 : 61, k % 2 ? std::vector<int>{0, 4, 7, 16} : std::vector<int>{0, 3, 7, 12},
         6 + k * 2.0, 1.9, 0.65, 65 + k);
  return Mixdown(std::move(band), kit, 0.25, 0.1, 1.5);
}

Stereo MechanismClose() {
  // The ring is stopped with a bang and runs down; then the long wait: a low drone, a heartbeat
  // that quickens, high strings that creep up and a drum roll that grows to the end.
  const double len = 14;
  Stereo band(len), kit(len);
  Rng rng(1818);
  kit.add(Clank(rng.next()), 0, 0.9);
  kit.add(Boom(2.0, rng.next()), 0, 0.5);
  Stab(band, kit, 50, {0, 3, 7}, 0, 0.35, 0.7, rng.next());
  auto slow = [](double t) { return Decay(t, 0.6); };
  Ratchet(kit, 0.05, 2.2, [&](double t) { return 2 + 20 * slow(t); },
          [&](double t) { return 700 + 900 * slow(t); }, 0.35, rng.next());
  band.add(Motor(2.4, [&](double t) { return 40 + 180 * slow(t); },
                 [&](double t) { return Decay(t, 0.8); }),
           0, 0.5);
  band.add(SubBass(MidiHz(26), len - 2.2), 1.4, 0.3);
  Hold(band, 38, {0, 7, 13}, 1.4, len - 2.2, 0.55, 71);
  band.add(Strings(MidiHz(74), 4.0, 0.7, 72), 4.5, 0.2, 0.4);
  band.add(Strings(MidiHz(75), len - 9.0, 0.7, 73), 8.5, 0.24, 0.4);
  double t = 1.6, gap = 0.95;
  while (t < len - 0.8) {
    kit.add(HeartBeat(), t, 0.4 + 0.3 * Ramp(t, 1.6, len));
    t += gap;
    gap = std::max(0.62, gap - 0.025);
  }
  kit.add(TimpaniRoll(MidiHz(38), 5.0, 0.05, 0.8, rng.next()), 8.2, 0.7);
  return Mixdown(std::move(band), kit, 0.3, 0.12, 1.2);
}

// --- moments of the game ------------------------------------------------------------------------

Stereo Chosen() {
  // The answerer is named: "dum ... DUM".
  Stereo band(2.6), kit(2.6);
  Rng rng(909);
  Stab(band, kit, 50, {0, 3, 7}, 0, 0.22, 0.7, rng.next());
  band.add(Whoosh(0.45, 400, 3500, rng.next()), 0.15, 0.3, 0.4);
  Stab(band, kit, 50, {0, 7, 12, 15, 19}, 0.55, 0.9, 1.0, rng.next());
  kit.add(Boom(1.8, rng.next()), 0.55, 0.6);
  kit.add(Cymbal(rng.next(), 2.0), 0.55, 0.45, 0.3);
  return Mixdown(std::move(band), kit, 0.3, 0.15, 0.5);
}

Stereo EndRound() {
  // The classic landing, flat-six, flat-seven, home in the major.
  Stereo band(2.9), kit(2.9);
  Rng rng(1111);
  Stab(band, kit, 58, {0, 4, 7}, 0, 0.2, 0.65, rng.next());
  Stab(band, kit, 60, {0, 4, 7}, 0.28, 0.2, 0.7, rng.next());
  Stab(band, kit, 62, {0, 4, 7, 12}, 0.56, 1.3, 0.9, rng.next());
  Crash(kit, 0.56, 2.3, 0.45, rng);
  return Mixdown(std::move(band), kit, 0.3, 0.15, 0.4);
}

// A player goes down: a crash, a boom, a clashing chord and a long slide down.
Stereo FallHit(bool withHost) {
  const double len = withHost ? 3.0 : 2.8;
  Stereo band(len), kit(len);
  Rng rng(withHost ? 1313 : 1212);
  const double at = withHost ? 0.35 : 0;
  if (withHost) Stab(band, kit, 45, {0, 6, 13}, 0, 0.2, 0.7, rng.next());
  kit.add(Clank(rng.next()), at, 0.8);
  kit.add(Boom(len - at, rng.next()), at, 0.9);
  kit.add(Cymbal(rng.next(), len - at), at, 0.5, 0.3);
  Stab(band, kit, 38, {0, 6, 12, 13, 19}, at, 0.6, 0.9, rng.next());
  band.add(Glide(1.9, 420, withHost ? 45 : 60), at + 0.1, 0.45, -0.2);
  band.add(Whoosh(1.4, 3000, 150, rng.next()), at, 0.45, 0.4);
  Hold(band, 26, {0, 12, 13}, at + 0.2, len - at - 1.0, 0.4, 77);
  return Mixdown(std::move(band), kit, 0.35, 0.2, 0.5);
}

Stereo Wrong() {
  // A wrong answer: two falling brass chords, a tritone and a diminished one, over a low buzz.
  Stereo band(2.3), kit(2.3);
  Rng rng(1414);
  Stab(band, kit, 55, {0, 6, 9}, 0, 0.25, 0.75, rng.next());
  Stab(band, kit, 49, {0, 3, 6, 9}, 0.34, 1.0, 0.9, rng.next());
  Osc buzz(Wave::Square);
  Svf lp(Svf::Low, 1.5);
  band.add(Render(1.4, [&](double t) {
             return lp.tick(buzz.tick(41.2), 180 + 600 * Decay(t, 0.3)) * Adsr(t, 1.1, 0.01, 0.2, 0.7, 0.3) * 0.5;
           }),
           0.34, 0.5);
  return Mixdown(std::move(band), kit, 0.28, 0.15, 0.4);
}

Stereo Right() {
  // A right answer: a brass run up the major chord into a bright, ringing hit.
  Stereo band(2.6), kit(2.6);
  Rng rng(1515);
  static const int kRun[] = {62, 66, 69, 74};
  for (int i = 0; i < 4; ++i) {
    band.add(Brass(MidiHz(kRun[i]), 0.07), i * 0.08, 0.5, -0.2 + 0.13 * i);
    band.add(Pluck(MidiHz(kRun[i] + 12), 0.08, rng.next()), i * 0.08, 0.3, 0.2);
  }
  Stab(band, kit, 62, {0, 4, 7, 12, 14}, 0.32, 1.1, 1.0, rng.next());
  Crash(kit, 0.32, 2.2, 0.48, rng);
  Sparkle(band, 0.34, 1.2, 16, 86, rng.next());
  return Mixdown(std::move(band), kit, 0.3, 0.15, 0.4);
}

Stereo FinalSplash() {
  // The final begins: a roll growing into a huge minor chord that hangs.
  Stereo band(5.5), kit(5.5);
  Rng rng(1616);
  const double hit = 2.6;
  kit.add(TimpaniRoll(MidiHz(38), hit, 0.1, 1.0, rng.next()), 0, 0.8);
  kit.add(ReverseCymbal(hit, rng.next()), 0, 0.5, 0.2);
  Stab(band, kit, 50, {0, 7, 12, 15}, hit, 2.0, 1.0, rng.next());
  Hold(band, 74, {0, 3, 7}, hit, 2.2, 0.35, 78);
  kit.add(Boom(2.9, rng.next()), hit, 0.7);
  kit.add(Cymbal(rng.next(), 2.9), hit, 0.5, 0.3);
  kit.add(Cymbal(rng.next(), 2.9), hit, 0.4, -0.3);
  return Mixdown(std::move(band), kit, 0.32, 0.18, 0.8);
}

Stereo Money() {
  // Coins: a run of bells up the scale and a shower of sparkles over a warm chord.
  Stereo band(2.2), kit(2.2);
  Rng rng(1717);
  static const int kUp[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
  for (int i = 0; i < 11; ++i) band.add(Bell(MidiHz(72 + kUp[i]), 0.4), i * 0.045, 0.35, -0.7 + 0.14 * i);
  Sparkle(band, 0.3, 1.3, 22, 84, rng.next());
  AddChord(band, [](double hz, double len) { return Pad(hz, len, 0.8, 17); }, {60, 64, 67, 72}, 0, 1.0, 0.5);
  kit.add(Tick(3000, rng.next()), 0.5, 0.4, 0.3);
  kit.add(Hat(rng.next(), true), 0.5, 0.5, 0.3);
  return Mixdown(std::move(band), kit, 0.3, 0.15, 0.4);
}

Stereo NextQuestion(bool alternate) {
  // On to the next question: a swell that lands on a bright, open chord.
  Stereo band(2.4), kit(2.4);
  Rng rng(alternate ? 2121 : 2222);
  const double land = alternate ? 0.5 : 0.9;
  if (alternate) {
    band.add(Whoosh(0.6, 6000, 400, rng.next()), 0, 0.4, -0.3);
    band.add(Pluck(MidiHz(79), 0.15, rng.next()), 0.1, 0.35, 0.3);
    band.add(Pluck(MidiHz(86), 0.15, rng.next()), 0.3, 0.35, -0.3);
    Stab(band, kit, 55, {0, 4, 7, 14}, land, 0.6, 0.8, rng.next());
  } else {
    kit.add(ReverseCymbal(land, rng.next()), 0, 0.5, 0.2);
    band.add(Whoosh(land, 300, 5000, rng.next()), 0, 0.4, -0.3);
    Stab(band, kit, 55, {0, 5, 7, 12}, land, 0.7, 0.85, rng.next());
  }
  band.add(Bell(MidiHz(91), 0.6), land, 0.3, 0.4);
  Crash(kit, land, 1.4, 0.38, rng);
  return Mixdown(std::move(band), kit, 0.3, 0.15, 0.4);
}

// Relief: a held, unresolved chord opens into the major with bells.
Stereo Relief(bool final) {
  const double len = final ? 3.0 : 2.6;
  Stereo band(len), kit(len);
  Rng rng(final ? 2323 : 2424);
  const int base = final ? 62 : 53;
  const double open = final ? 0.45 : 0.15;
  if (final) {
    Hold(band, base - 12, {0, 5, 7, 13}, 0, open, 0.5, 81);
    kit.add(ReverseCymbal(open, rng.next()), 0, 0.35);
  } else {
    band.add(Whoosh(0.5, 4000, 600, rng.next()), 0, 0.35, -0.3);
  }
  Hold(band, base - 12, {0, 4, 7, 12, 16}, open, len - open - 0.9, 0.7, 82);
  AddChord(band, BrassOf(0.5), Notes(base, {0, 4, 7}), open + 0.05, 0.9, 0.35);
  static const int kChime[] = {0, 4, 7, 12};
  for (int i = 0; i < 4; ++i)
    band.add(Bell(MidiHz(base + 12 + kChime[i]), 0.6), open + 0.15 + i * 0.09, 0.3, -0.5 + 0.33 * i);
  kit.add(Timpani(MidiHz(base - 24), 1.2, rng.next()), open, 0.4);
  return Mixdown(std::move(band), kit, 0.35, 0.15, 0.5);
}

Stereo OpenHole() {
  // A hatch drops open: a latch, a rush of air, a hollow thud and a creak.
  Stereo band(2.0), kit(2.0);
  Rng rng(2525);
  kit.add(Clank(rng.next()), 0, 0.8);
  band.add(Whoosh(1.2, 2200, 700, rng.next()), 0.02, 0.5, 0.3);
  kit.add(Boom(1.2, rng.next()), 0.08, 0.7);
  Osc creak(Wave::Square);
  Svf bp(Svf::Band, 4);
  band.add(Render(0.7, [&](double t) {
             const double hz = 95 - 25 * t + 6 * SinCycle(9 * t);
             return bp.tick(creak.tick(hz), 900) * SinCycle(t / 1.4) * 0.6;
           }),
           0.25, 0.35, -0.4);
  return Mixdown(std::move(band), kit, 0.3, 0.2, 0.4);
}

Stereo OpenRound() {
  // The round opens: a swell, a bright chord and a pluck climbing out of it.
  Stereo band(2.9), kit(2.9);
  Rng rng(2626);
  const double hit = 0.5;
  kit.add(ReverseCymbal(hit, rng.next()), 0, 0.45, -0.2);
  Stab(band, kit, 52, {0, 4, 7, 14}, hit, 0.8, 0.9, rng.next());
  Crash(kit, hit, 2.0, 0.45, rng);
  static const int kUp[] = {64, 68, 71, 76, 80, 83, 88, 92};
  for (int i = 0; i < 8; ++i) band.add(Pluck(MidiHz(kUp[i]), 0.12, rng.next()), hit + 0.1 + i * 0.07, 0.3, -0.6 + 0.17 * i);
  band.add(Bell(MidiHz(88), 0.8), hit + 0.7, 0.3, 0.4);
  return Mixdown(std::move(band), kit, 0.3, 0.15, 0.5);
}

Stereo Players() {
  // Money for everyone: a "ta-ta-ta-taa" jingle and coins.
  Stereo band(2.9), kit(2.9);
  Rng rng(2727);
  static const int kTune[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) {
    band.add(Brass(MidiHz(kTune[i]), 0.13), i * 0.18, 0.55, -0.2);
    band.add(Brass(MidiHz(kTune[i] - 12), 0.13, 0.7), i * 0.18, 0.3, 0.2);
    kit.add(Snare(rng.next(), 0.15), i * 0.18, 0.35, 0.1);
  }
  Stab(band, kit, 60, {0, 4, 7, 12}, 0.54, 0.8, 0.9, rng.next());
  band.add(Brass(MidiHz(79), 0.8), 0.54, 0.5);
  Crash(kit, 0.54, 2.0, 0.45, rng);
  Sparkle(band, 0.6, 1.3, 18, 84, rng.next());
  return Mixdown(std::move(band), kit, 0.3, 0.15, 0.4);
}

Stereo RoundSplash() {
  // A new round: a snare roll, the fanfare's call and a big chord that rings out.
  const double len = 5.0, roll = 1.2;
  Stereo band(len), kit(len);
  Rng rng(2828);
  for (double t = 0; t < roll - 0.03; t += 0.055) kit.add(Snare(rng.next(), 0.12), t, 0.15 + 0.4 * t / roll, 0.1);
  static const double kAt[] = {0, 0.25, 0.5, 0.85};
  static const int kCall[] = {65, 65, 70, 74};
  for (int i = 0; i < 4; ++i) {
    const double len2 = i == 3 ? 2.2 : 0.18;
    band.add(Brass(MidiHz(kCall[i]), len2), roll + kAt[i], 0.6, -0.15);
    band.add(Brass(MidiHz(kCall[i] + 12), len2, 0.6), roll + kAt[i], 0.25, 0.15);
    if (i < 3) kit.add(Snare(rng.next(), 0.2), roll + kAt[i], 0.4);
  }
  const double hit = roll + kAt[3];
  Stab(band, kit, 58, {0, 4, 7, 12, 14}, hit, 2.2, 1.0, rng.next());
  kit.add(Boom(2.5, rng.next()), hit, 0.5);
  kit.add(Cymbal(rng.next(), 3.0), hit, 0.55, 0.3);
  kit.add(Cymbal(rng.next(), 3.0), hit, 0.4, -0.3);
  Sparkle(band, hit + 0.1, 1.6, 14, 82, rng.next());
  return Mixdown(std::move(band), kit, 0.32, 0.18, 0.8);
}

struct SoundFile {
  const char* name;
  std::function<Stereo()> make;
};

// Longest first, so that the workers finish together.
const std::vector<SoundFile>& SoundFiles() {
  static const std::vector<SoundFile> files = {
      {"vq_question", [] { return QuestionBed(false); }},
      {"vq_bg3", [] { return MusicBed(3); }},
      {"vq_bg4", [] { return MusicBed(4); }},
      {"vq_bg6", [] { return MusicBed(6); }},
      {"vq_bg1", [] { return MusicBed(1); }},
      {"vq_bg2", [] { return MusicBed(2); }},
      {"vq_bg5", [] { return MusicBed(5); }},
      {"vq_20sec", Clock},
      {"question_clear", [] { return QuestionBed(true); }},
      {"vq_closing", Closing},
      {"vq_mexclose", MechanismClose},
      {"vq_intro", [] { return ThemeIntro(1); }},
      {"vq_intro_Take_2", [] { return ThemeIntro(2); }},
      {"vq_mexopen", MechanismOpen},
      {"vq_final", FinalSplash},
      {"vq_round", RoundSplash},
      {"vq_fall_with_host", [] { return FallHit(true); }},
      {"vq_notfall", [] { return Relief(true); }},
      {"vq_fall", [] { return FallHit(false); }},
      {"vq_endround", EndRound},
      {"vq_openround", OpenRound},
      {"vq_players", Players},
      {"vq_chosen", Chosen},
      {"vq_safe", [] { return Relief(false); }},
      {"vq_true", Right},
      {"vq_nextq", [] { return NextQuestion(false); }},
      {"Next_Question", [] { return NextQuestion(true); }},
      {"vq_false", Wrong},
      {"vq_money", Money},
      {"vq_openhole", OpenHole},
  };
  return files;
}

constexpr double kQuality = 0.35;
constexpr int kSerialBase = 0x56A0;

}  // namespace

bool WriteSounds(const QString& soundsDir, QString* error) {
  if (!QDir().mkpath(soundsDir)) {
    if (error) *error = QStringLiteral("cannot create the folder %1").arg(soundsDir);
    return false;
  }
  const std::vector<SoundFile>& files = SoundFiles();
  const int count = int(files.size());
  std::vector<std::vector<unsigned char>> bytes(count);
  std::vector<QString> problems(count);
  std::atomic<int> nextJob{0};
  auto work = [&] {
    for (int i = nextJob++; i < count; i = nextJob++) {
      const Stereo take = files[i].make();
      EncodeOgg(take, kSerialBase + i, kQuality, &bytes[i], &problems[i]);
    }
  };
  const int workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<std::thread> pool;
  for (int w = 0; w < workers; ++w) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();

  for (int i = 0; i < count; ++i) {
    const QString path = QDir(soundsDir).filePath(QString::fromLatin1(files[i].name) + ".ogg");
    if (!problems[i].isEmpty()) {
      if (error) *error = QStringLiteral("%1: %2").arg(path, problems[i]);
      return false;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(bytes[i].data()), qint64(bytes[i].size())) !=
            qint64(bytes[i].size()) ||
        !out.commit()) {
      if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
      return false;
    }
  }
  return true;
}
