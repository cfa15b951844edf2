// The instruments of the show's band: pads, strings, brass, bass, plucks, bells, drums and the
// noises of the studio machinery.
#include "Sounds.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

// A stack of detuned saws through a low-pass: the body of pads, strings and brass.
struct SawStack {
  // Each entry of cents adds one saw at ratio 2^(c/1200), for example -9 cents gives about 0.9948.
  // Each saw starts at a seeded random phase, so stacks do not start with every saw aligned.
  std::vector<Osc> oscs;
  std::vector<double> ratios;
  SawStack(const std::vector<double>& cents, uint64_t seed) {
    Rng rng(seed);
    for (double c : cents) {
      oscs.emplace_back(Wave::Saw, rng.uniform());
      ratios.push_back(std::pow(2.0, c / 1200));
    }
  }
  double tick(double hz) {
    double sum = 0;
    for (size_t i = 0; i < oscs.size(); ++i) sum += oscs[i].tick(hz * ratios[i]);
    // Dividing by the square root of the saw count keeps the level of the detuned, mostly
    // uncorrelated saws about the same whatever their number.
    return sum / std::sqrt(double(oscs.size()));
  }
};

double Vibrato(double t, double rate, double depth, double delay) {
  return 1 + depth * Ramp(t, delay, delay + 0.4) * SinCycle(rate * t);
}

}  // namespace

// Renders len plus the release so the tail fits. The cutoff follows the pitch and the brightness
// and wobbles ±25% at a slow seeded rate.
Mono Pad(double hz, double len, double bright, uint64_t seed) {
  const double attack = 0.7, release = 1.4;
  SawStack saws({-9, -3, 4, 10}, seed);
  Osc sub(Wave::Triangle);
  Svf lp(Svf::Low, 0.9);
  // seed % 7 picks an LFO rate from 0.13 to 0.43 Hz in steps of 0.05.
  const double lfo = 0.13 + 0.05 * (seed % 7);
  return Render(len + release, [&](double t) {
    const double cut = hz * (1.5 + 4 * bright) * (1 + 0.25 * SinCycle(lfo * t));
    const double v = saws.tick(hz) * 0.6 + sub.tick(hz) * 0.4;
    return lp.tick(float(v), cut + 200) * Adsr(t, len, attack, 0.6, 0.85, release) * 0.5;
  });
}

Mono Strings(double hz, double len, double bright, uint64_t seed) {
  const double release = 0.7;
  SawStack saws({-11, -4, 5, 12}, seed);
  Svf lp(Svf::Low, 0.8);
  // The high-pass at 180 Hz thins the low end of the bowed body.
  Biquad body = Biquad::HighPass(180);
  return Render(len + release, [&](double t) {
    const double f = hz * Vibrato(t, 5.3, 0.0035, 0.25);
    const double v = lp.tick(float(saws.tick(f)), hz * 3 * bright + 900);
    return body.tick(float(v)) * Adsr(t, len, 0.28, 0.3, 0.9, release) * 0.45;
  });
}

Mono Brass(double hz, double len, double bright) {
  const double release = 0.2;
  // The phases are seeded from the pitch, so the same note always starts the same way.
  SawStack saws({-7, 0, 7}, uint64_t(hz * 10));
  Osc square(Wave::Square);
  Svf lp(Svf::Low, 1.1);
  return Render(len + release, [&](double t) {
    // Lips start a touch flat and the tone opens up as the breath arrives.
    const double f = hz * (1 - 0.025 * Decay(t, 0.035)) * Vibrato(t, 5.6, 0.004, 0.3);
    // open rises from 0 to 1 over 45 ms, then sinks toward 0.55 with a 0.25 s time constant. The
    // cutoff is therefore widest just after the attack.
    const double open = Ramp(t, 0, 0.045) * (0.55 + 0.45 * Decay(t - 0.045, 0.25));
    const double cut = hz * (1.2 + 7 * bright * open) + 300;
    const double v = saws.tick(f) * 0.8 + square.tick(f) * 0.25;
    return lp.tick(float(v), cut) * Adsr(t, len, 0.025, 0.2, 0.78, release) * 0.55;
  });
}

Mono Bass(double hz, double len, double bright) {
  const double release = 0.08;
  Osc saw(Wave::Saw), sine(Wave::Sine);
  Svf lp(Svf::Low, 1.4);
  return Render(len + release, [&](double t) {
    // The filter envelope opens to 10.5 times the pitch at the strike (at bright 1) and closes
    // within about a tenth of a second. The unfiltered sine keeps the fundamental steady.
    const double cut = hz * (1.5 + 9 * bright * Decay(t, 0.09)) + 90;
    const double v = lp.tick(saw.tick(hz), cut) * 0.7 + sine.tick(hz) * 0.6;
    return v * Adsr(t, len, 0.006, 0.25, 0.7, release) * 0.7;
  });
}

Mono SubBass(double hz, double len) {
  Osc sine(Wave::Sine), second(Wave::Sine);
  return Render(len + 0.15, [&](double t) {
    // The second sine adds the octave at a quarter level, which makes a low note easier to hear on
    // small speakers.
    return (sine.tick(hz) + 0.25 * second.tick(hz * 2)) * Adsr(t, len, 0.02, 0.2, 0.9, 0.15) * 0.3;
  });
}

Mono Pluck(double hz, double len, uint64_t seed) {
  // A plucked string: a burst of noise circulating in a delay line that loses its highs.
  Rng rng(seed);
  // Example: 220 Hz gives a period of 200.45 frames, so n = 200 and frac = 0.45. The line holds
  // n+1 cells, and each read blends two neighbours by frac.
  const double period = kRate / hz;
  const int n = std::max(2, int(period));
  const double frac = period - n;
  std::vector<float> line(n + 1);
  // The starting noise is low-passed at six times the pitch (at most 9 kHz), so low notes start
  // darker.
  Biquad soft = Biquad::LowPass(std::min(hz * 6, 9000.0));
  for (float& v : line) v = soft.tick(float(rng.bipolar()));
  const double total = len + 0.25;
  Mono m(Frames(total));
  int pos = 0;
  float prev = 0;
  for (int i = 0; i < int(m.size()); ++i) {
    const int next = (pos + 1) % int(line.size());
    const float out = float(line[pos] * (1 - frac) + line[next] * frac);
    // Averaging with the previous output removes highs on each pass round the line, and the 0.996
    // factor makes the ring die away.
    const float damped = 0.996f * 0.5f * (out + prev);
    prev = out;
    line[pos] = damped;
    pos = next;
    const double t = double(i) / kRate;
    m[i] = float(out * Adsr(t, len, 0.002, 0.05, 1, 0.25) * 2.0);
  }
  return m;
}

Mono Bell(double hz, double len) {
  static const double kRatio[] = {1, 2.0, 2.76, 4.07, 5.43};
  static const double kAmp[] = {1, 0.45, 0.35, 0.2, 0.12};
  static const double kTau[] = {1.0, 0.6, 0.45, 0.3, 0.2};
  // Bells are the most played voice, so each partial runs on its own with a running decay.
  const double scale = std::max(len, 0.4);
  Mono m(Frames(scale * 2.2));
  for (int k = 0; k < 5; ++k) {
    const double f = hz * kRatio[k];
    if (f >= kRate * 0.45) continue;
    // Multiplying level by fall each sample gives a decay with time constant kTau * scale seconds.
    // Partials above 0.45 of the rate are skipped.
    const double step = f / kRate, fall = std::exp(-1.0 / (kTau[k] * scale * kRate));
    double phase = 0, level = kAmp[k] * 0.35;
    for (float& v : m) {
      v += float(SinCycle(phase) * level);
      phase += step;
      if (phase >= 1) phase -= 1;
      level *= fall;
    }
  }
  // A 2 ms (88-frame) fade-in at the start softens the strike so it does not click.
  const int strike = std::min(int(m.size()), kRate / 500);
  for (int i = 0; i < strike; ++i) m[i] *= float(i) / strike;
  FadeTail(m);
  return m;
}

Mono EPiano(double hz, double len) {
  // Two-operator FM: the modulator's depth fades, so the tone mellows after the strike.
  double pc = 0, pm = 0, pt = 0;
  const double release = 0.3;
  return Render(len + release, [&](double t) {
    const double index = 1.8 * Decay(t, 0.35) + 0.25;
    const double mod = SinCycle(pm) * index;
    const double tine = SinCycle(pt) * Decay(t, 0.04) * 0.15;
    // Carrier and modulator share a frequency. mod is in radians, so it is divided by 2 pi to
    // become cycles for SinCycle. The index falls from 2.05 at the strike toward 0.25.
    const double v = SinCycle(pc + mod / (2 * kPi)) + tine;
    pc += hz / kRate;
    pm += hz / kRate;
    pt += hz * 7 / kRate;
    // Phases are wrapped each sample so they stay small and keep their precision.
    pc -= std::floor(pc);
    pm -= std::floor(pm);
    pt -= std::floor(pt);
    return v * Decay(t, 1.4) * Adsr(t, len, 0.003, 0.1, 1, release) * 0.45;
  });
}

Mono Kick(double gain, double tune) {
  Osc body(Wave::Sine);
  return Render(0.45, [&](double t) {
    // The pitch falls from 164 to 44 Hz times tune, and tanh rounds the body into a harder thump.
    const double f = (44 + 120 * Decay(t, 0.035)) * tune;
    const double click = t < 0.004 ? (1 - t / 0.004) * 0.4 : 0;
    return (std::tanh(body.tick(f) * 1.6) * Decay(t, 0.16) + click) * gain * 0.9;
  });
}

Mono Snare(uint64_t seed, double len) {
  Rng rng(seed);
  Osc a(Wave::Sine), b(Wave::Sine);
  Biquad hp = Biquad::HighPass(1400), lp = Biquad::LowPass(9000);
  return Render(len + 0.05, [&](double t) {
    const double tone = (a.tick(185) * 0.6 + b.tick(330) * 0.4) * Decay(t, 0.05);
    // The noise is kept to 1.4-9 kHz and decays over 0.4 of len, so a longer len also rings
    // longer.
    const double noise = lp.tick(hp.tick(float(rng.bipolar()))) * Decay(t, len * 0.4);
    return (tone * 0.6 + noise * 0.9) * 0.7;
  });
}

Mono Hat(uint64_t seed, bool open) {
  Rng rng(seed);
  Biquad hp = Biquad::HighPass(7000), hp2 = Biquad::HighPass(5000);
  // An open hat lasts 0.8 s with a 0.22 s decay, a closed one 0.12 s with 28 ms.
  const double tau = open ? 0.22 : 0.028;
  return Render(open ? 0.8 : 0.12, [&](double t) {
    return hp.tick(hp2.tick(float(rng.bipolar()))) * Decay(t, tau) * 0.5;
  });
}

Mono Shaker(uint64_t seed) {
  Rng rng(seed);
  Biquad bp = Biquad::BandPass(6500, 1.2);
  return Render(0.12, [&](double t) {
    // Rises over 12 ms, then decays with a 30 ms time constant.
    return bp.tick(float(rng.bipolar())) * Ramp(t, 0, 0.012) * Decay(t - 0.012, 0.03) * 0.8;
  });
}

Mono Tom(double hz, uint64_t seed) {
  Rng rng(seed);
  Osc body(Wave::Sine);
  Biquad lp = Biquad::LowPass(2500);
  return Render(0.6, [&](double t) {
    // The pitch starts 1.6 times higher and settles within tens of milliseconds.
    const double f = hz * (1 + 0.6 * Decay(t, 0.04));
    return (body.tick(f) * Decay(t, 0.22) + lp.tick(float(rng.bipolar())) * Decay(t, 0.02) * 0.4) *
           0.8;
  });
}

namespace {
// A kettle drum's ringing partials, struck by a mallet burst.
struct Kettle {
  // The oscillators keep their phases between calls, so each drum note uses its own Kettle.
  std::vector<Osc> partials = std::vector<Osc>(4, Osc(Wave::Sine));
  double tick(double hz, double t) {
    static const double kRatio[] = {1, 1.504, 1.742, 2.0};
    static const double kAmp[] = {1, 0.5, 0.3, 0.25};
    static const double kTau[] = {1.0, 0.6, 0.4, 0.3};
    double v = 0;
    // Each partial falls from full level to half with its own tau, then keeps ringing at half.
    for (int k = 0; k < 4; ++k) v += partials[k].tick(hz * kRatio[k]) * kAmp[k] * (0.5 + 0.5 * Decay(t, kTau[k]));
    return v;
  }
};
}  // namespace

Mono Timpani(double hz, double len, uint64_t seed) {
  Rng rng(seed);
  Kettle kettle;
  Biquad lp = Biquad::LowPass(900);
  return Render(len + 0.3, [&](double t) {
    const double f = hz * (1 + 0.04 * Decay(t, 0.05));
    const double mallet = lp.tick(float(rng.bipolar())) * Decay(t, 0.015) * 0.6;
    // The overall ring scales with len, and a 2 ms ramp removes the onset click.
    return (kettle.tick(f, t) * Decay(t, len * 0.45) + mallet) * Ramp(t, 0, 0.002) * 0.45;
  });
}

Mono TimpaniRoll(double hz, double len, double from, double to, uint64_t seed) {
  // A roll: a fast train of soft strokes over the drum's steady ring, growing from `from` to `to`.
  Rng rng(seed);
  Kettle kettle;
  Biquad lp = Biquad::LowPass(700);
  const double rate = 17;
  return Render(len + 0.2, [&](double t) {
    // Strokes come at 17 per second. Each one accents the level to 1.0 at its start, falling
    // toward 0.65.
    const double phase = t * rate - std::floor(t * rate);
    const double stroke = 0.65 + 0.35 * std::exp(-phase * 6);
    // The curve's exponent of 1.6 makes the roll grow slowly at first and faster toward its end.
    const double level = Lerp(from, to, std::pow(Ramp(t, 0, len), 1.6)) * Adsr(t, len, 0.05, 0.1, 1, 0.2);
    const double rumble = lp.tick(float(rng.bipolar())) * 0.35;
    // A fixed t of 0.5 holds each partial at a constant level, since the roll keeps the drum
    // ringing.
    return (kettle.tick(hz, 0.5) * stroke + rumble) * level * 0.4;
  });
}

Mono Cymbal(uint64_t seed, double len) {
  Rng rng(seed);
  // Six square waves at clashing pitches give the metal; bright noise gives the wash.
  static const double kMetal[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  std::vector<Osc> metal(6, Osc(Wave::Square));
  Biquad hp = Biquad::HighPass(4500), hpm = Biquad::HighPass(6000), lp = Biquad::LowPass(14000);
  return Render(len, [&](double t) {
    double m = 0;
    // The six pitches are raised by 1.7 and summed, then high-passed at 6 kHz so only their
    // clashing upper harmonics remain.
    for (int k = 0; k < 6; ++k) m += metal[k].tick(kMetal[k] * 1.7);
    const double v = hp.tick(float(rng.bipolar())) * 0.8 + hpm.tick(float(m / 6)) * 0.5;
    // A long decay (0.3 of len) carries the wash, and a short 80 ms one adds the crack of the hit.
    return lp.tick(float(v)) * (0.65 * Decay(t, len * 0.3) + 0.35 * Decay(t, 0.08)) * 0.6;
  });
}

Mono ReverseCymbal(double len, uint64_t seed) {
  Rng rng(seed);
  Svf hp(Svf::High, 0.7);
  return Render(len, [&](double t) {
    const double x = Ramp(t, 0, len);
    // The high-pass falls from 9 kHz to 2.5 kHz while the level swells as x cubed. The last 10 ms
    // drop to 0 so the swell ends sharply.
    const double cut = Lerp(9000, 2500, x);
    const double end = std::min(1.0, (len - t) / 0.01);
    return hp.tick(float(rng.bipolar()), cut) * x * x * x * end * 0.7;
  });
}

Mono Whoosh(double len, double fromHz, double toHz, uint64_t seed) {
  Rng rng(seed);
  Svf bp(Svf::Band, 1.6);
  return Render(len, [&](double t) {
    const double x = Ramp(t, 0, len);
    // An exponential sweep: halfway, 200 to 2000 Hz is at about 632 Hz.
    const double hz = fromHz * std::pow(toHz / fromHz, x);
    // SinCycle(x/2) is sin(pi x), so the envelope is sin squared: silent at both ends and full
    // halfway.
    return bp.tick(float(rng.bipolar()), hz) * SinCycle(x / 2) * SinCycle(x / 2) * 1.2;
  });
}

Mono Boom(double len, uint64_t seed) {
  Rng rng(seed);
  Osc body(Wave::Sine);
  Biquad lp = Biquad::LowPass(260);
  return Render(len, [&](double t) {
    // The pitch falls from 70 to 28 Hz. tanh drives body and rumble together into a thick
    // distortion.
    const double f = 28 + 42 * Decay(t, 0.18);
    const double rumble = lp.tick(float(rng.bipolar())) * Decay(t, 0.35) * 1.2;
    return std::tanh((body.tick(f) * Decay(t, len * 0.35) + rumble) * 2.2) * Ramp(t, 0, 0.003) * 0.8;
  });
}

Mono Tick(double hz, uint64_t seed) {
  Rng rng(seed);
  Osc body(Wave::Sine);
  Biquad bp = Biquad::BandPass(hz * 2.3, 3);
  return Render(0.09, [&](double t) {
    return (body.tick(hz) * Decay(t, 0.012) + bp.tick(float(rng.bipolar())) * Decay(t, 0.004) * 1.5) *
           0.8;
  });
}

Mono Clank(uint64_t seed) {
  Rng rng(seed);
  static const double kRatio[] = {1, 2.32, 3.71, 5.1, 6.93};
  std::vector<Osc> partials(5, Osc(Wave::Sine));
  Osc thump(Wave::Sine);
  Biquad lp = Biquad::LowPass(3000);
  return Render(0.9, [&](double t) {
    double v = 0;
    // The partials sit on 180 Hz at inharmonic ratios. Higher ones are quieter and shorter:
    // partial 0 decays over 0.25 s, partial 4 over 0.083 s.
    for (int k = 0; k < 5; ++k) v += partials[k].tick(180 * kRatio[k]) * Decay(t, 0.25 / (1 + k * 0.5)) / (1 + k * 0.4);
    const double hit = lp.tick(float(rng.bipolar())) * Decay(t, 0.012);
    const double low = thump.tick(70 + 60 * Decay(t, 0.02)) * Decay(t, 0.09);
    return (v * 0.35 + hit * 0.8 + low * 0.8) * 0.7;
  });
}

Mono HeartBeat() {
  Osc a(Wave::Sine), b(Wave::Sine);
  return Render(0.6, [&](double t) {
    const double lub = a.tick(52 + 30 * Decay(t, 0.03)) * Decay(t, 0.07) * Ramp(t, 0, 0.004);
    const double t2 = t - 0.2;
    // The second beat comes 0.2 s after the first, slightly lower and at 70% level.
    const double dub = t2 < 0 ? 0 : b.tick(48 + 25 * Decay(t2, 0.03)) * Decay(t2, 0.09) * Ramp(t2, 0, 0.004) * 0.7;
    return std::tanh((lub + dub) * 1.5) * 0.9;
  });
}

void AddChord(Stereo& s, const std::function<Mono(double hz, double len)>& inst,
              const std::vector<int>& midiNotes, double at, double len, double gain, double spread) {
  const int n = int(midiNotes.size());
  for (int i = 0; i < n; ++i) {
    // Notes are panned evenly from -spread to +spread in list order. For example, three notes with
    // spread 0.6 go to -0.6, 0 and 0.6, and a single note stays centred.
    const double pan = n > 1 ? spread * (2.0 * i / (n - 1) - 1) : 0;
    // The gain is divided by the square root of the note count, so a chord is about as loud as one
    // note. An empty list adds nothing.
    s.add(inst(MidiHz(midiNotes[i]), len), at, gain / std::sqrt(double(n)), pan);
  }
}

std::vector<int> Voice(int tonic, const Chord& c, int centre) {
  std::vector<int> notes;
  for (int tone : c.tones) {
    int n = tonic + c.root + tone;
    while (n < centre - 6) n += 12;
    while (n >= centre + 6) n -= 12;
    notes.push_back(n);
  }
  std::sort(notes.begin(), notes.end());
  // After sorting, tones that land on the same note are kept once.
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

}  // namespace snd
