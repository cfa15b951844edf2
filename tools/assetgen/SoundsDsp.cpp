// Building blocks of the synthesised sounds: takes, oscillators, filters, envelopes, reverb,
// mastering and the Vorbis encoder.
#include "Sounds.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace snd {

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// One full cycle of sin(2 pi i / kSinSize), plus one extra entry at i = kSinSize (sin of 2 pi,
// about 0), so SinCycle can read index i + 1 from the last cell without wrapping.
const std::vector<double> kSinTable = [] {
  std::vector<double> t(kSinSize + 1);
  for (int i = 0; i <= kSinSize; ++i) t[i] = std::sin(2 * kPi * i / kSinSize);
  return t;
}();

// The fade is 10 ms (441 frames) or a quarter of the voice if that is shorter. Sample n-1-i is
// scaled by i/fade, so the last sample becomes 0. An empty voice gives fade 0 and is left alone.
void FadeTail(Mono& m) {
  const int n = int(m.size()), fade = std::min(n / 4, kRate / 100);
  for (int i = 0; i < fade; ++i) m[n - 1 - i] *= float(i) / fade;
}

void Stereo::add(const Mono& voice, double at, double gain, double pan) {
  // Constant-power pan: pan -1..1 maps to an angle of 0..pi/2. The sqrt(2) factor makes the centre
  // give gain 1 on both sides (cos(pi/4) * sqrt(2) = 1), and hard left gives sqrt(2) left and 0
  // right.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
  const float gl = float(gain * std::cos(angle) * std::sqrt(2.0));
  const float gr = float(gain * std::sin(angle) * std::sqrt(2.0));
  // Frames returns 0 for at <= 0, so a voice placed at or before time 0 starts at the first frame.
  const int start = Frames(at);
  // n is the part of the voice that fits before the take ends. When start is past the end, n is
  // negative and nothing is added.
  const int n = std::min<int>(int(voice.size()), frames() - start);
  for (int i = std::max(0, -start); i < n; ++i) {
    l[start + i] += voice[i] * gl;
    r[start + i] += voice[i] * gr;
  }
}

// Mixes another take in without panning. As with the mono overload, whatever runs past this take's
// end is dropped.
void Stereo::add(const Stereo& other, double at, double gain) {
  const int start = Frames(at);
  const int n = std::min(other.frames(), frames() - start);
  for (int i = 0; i < n; ++i) {
    l[start + i] += float(other.l[i] * gain);
    r[start + i] += float(other.r[i] * gain);
  }
}

void Stereo::scale(double gain) {
  for (int i = 0; i < frames(); ++i) {
    l[i] = float(l[i] * gain);
    r[i] = float(r[i] * gain);
  }
}

// gainAt receives each frame's time in seconds, so a curve can be written in take time, as
// Mixdown's fade is.
void Stereo::shape(const std::function<double(double)>& gainAt) {
  for (int i = 0; i < frames(); ++i) {
    const double g = gainAt(double(i) / kRate);
    l[i] = float(l[i] * g);
    r[i] = float(r[i] * g);
  }
}

uint64_t Rng::next() {
  // xorshift64*: fast, and the same sequence on every machine.
  s_ ^= s_ >> 12;
  s_ ^= s_ << 25;
  s_ ^= s_ >> 27;
  return s_ * 0x2545F4914F6CDD1Dull;
}

// The top 53 bits divided by 2^53 give a double in [0, 1). Every such value is exact, and 1 is
// never reached.
double Rng::uniform() { return double(next() >> 11) / 9007199254740992.0; }

namespace {

// Polynomial band-limited step: takes the aliasing edge off saw and square waves.
double Blep(double t, double dt) {
  // A zero or negative step means no correction.
  if (dt <= 0) return 0;
  // Within one step after the wrap, t/dt runs over [0, 1) and the result climbs from -1 to 0. At t
  // = 0 the saw's -1 minus this -1 gives 0, halfway across its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  // This is the mirror case, within one step before the wrap: (t-1)/dt runs over (-1, 0] and the
  // result climbs from 0 to 1.
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

float Osc::tick(double hz) {
  // The step per sample is capped at 0.5, so pitches above 22050 Hz play as 22050 Hz. With that
  // cap, one subtraction at the wrap always keeps the phase in [0, 1).
  const double dt = std::min(hz / kRate, 0.5);
  double out = 0;
  switch (wave_) {
    case Wave::Sine:
      out = SinCycle(phase_);
      break;
    case Wave::Saw:
      out = 2 * phase_ - 1 - Blep(phase_, dt);
      break;
    case Wave::Square: {
      // The square rises at phase 0 and falls at 0.5. p2 is the phase moved by half a cycle, so
      // the same polynomial smooths the falling edge. It is added at the rise and subtracted at
      // the fall.
      double p2 = phase_ + 0.5;
      if (p2 >= 1) p2 -= 1;
      out = (phase_ < 0.5 ? 1 : -1) + Blep(phase_, dt) - Blep(p2, dt);
      break;
    }
    case Wave::Triangle:
      // The triangle runs from 1 at phase 0 to -1 at 0.5. It has no jump, so it needs no
      // correction.
      out = 4 * std::fabs(phase_ - 0.5) - 1;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1) phase_ -= 1;
  return float(out);
}

namespace {

struct Coeffs {
  double b0, b1, b2, a0, a1, a2;
};

// kind 0 is low-pass, 1 is high-pass and anything else is a band-pass with unity peak gain. The
// clamp to 10..19845 Hz keeps w under pi, so sin(w) stays positive and the filter stays stable.
Coeffs Rbj(int kind, double hz, double q) {
  const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
  const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  switch (kind) {
    case 0:
      return {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
    case 1:
      return {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
    default:
      return {alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha};
  }
}

// Divides everything by a0, so the filter stores the form whose leading feedback coefficient is 1.
// That is what tick assumes.
Biquad Make(const Coeffs& c) {
  return Biquad(c.b0 / c.a0, c.b1 / c.a0, c.b2 / c.a0, c.a1 / c.a0, c.a2 / c.a0);
}

}  // namespace

Biquad Biquad::LowPass(double hz, double q) { return Make(Rbj(0, hz, q)); }
Biquad Biquad::HighPass(double hz, double q) { return Make(Rbj(1, hz, q)); }
Biquad Biquad::BandPass(double hz, double q) { return Make(Rbj(2, hz, q)); }

// Transposed direct form II: z1 and z2 carry the two past states. The output uses only the current
// input plus z1, so the filter has no extra delay.
float Biquad::tick(float x) {
  const double y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return float(y);
}

// Cutoffs are clamped to 10..19845 Hz like the biquads. Coefficients are recomputed only when the
// cutoff moves more than 0.2% from the last one used, which saves a tan per sample in slow sweeps.
// The first call always computes them, because lastHz_ starts at -1.
float Svf::tick(float x, double hz) {
  hz = std::clamp(hz, 10.0, kRate * 0.45);
  if (std::fabs(hz - lastHz_) > lastHz_ * 0.002) {
    lastHz_ = hz;
    g_ = std::tan(kPi * hz / kRate);
    a1_ = 1 / (1 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }
  // Two trapezoidal integrators hold their states in ic1_ and ic2_. v1 is the band output and v2
  // the low output. k_ = 1/q sets the damping.
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  switch (mode_) {
    case Low:
      return float(v2);
    case Band:
      return float(v1);
    default:
      return float(x - k_ * v1 - v2);
  }
}

double Adsr(double t, double len, double a, double d, double s, double r) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < a) return u / a;
    if (u < a + d) return 1 - (1 - s) * (u - a) / d;
    return s;
  };
  if (t < len) return held(t);
  const double from = held(len);
  const double u = (t - len) / r;
  return u >= 1 ? 0 : from * (1 - u) * (1 - u);
}

double Decay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }

// Outside [t0, t1] the result is held at 0 or 1.
double Ramp(double t, double t0, double t1) {
  if (t <= t0) return 0;
  if (t >= t1) return 1;
  return (t - t0) / (t1 - t0);
}

namespace {

// One comb of the room: a delay with a damped feedback path.
struct Comb {
  // The buffer length is the delay in frames. process returns the value written that many calls
  // earlier.
  std::vector<float> buf;
  int pos = 0;
  float store = 0;
  float process(float in, float feedback, float damp) {
    const float out = buf[pos];
    // store is a one-pole low-pass of the delayed output. A larger damp gives a darker,
    // faster-fading top end in the feedback.
    store = out * (1 - damp) + store * damp;
    buf[pos] = in + store * feedback;
    if (++pos == int(buf.size())) pos = 0;
    return out;
  }
};

struct Allpass {
  std::vector<float> buf;
  int pos = 0;
  float process(float in) {
    const float b = buf[pos];
    const float out = b - in;
    // The all-pass feeds back half of the delayed value.
    buf[pos] = in + b * 0.5f;
    if (++pos == int(buf.size())) pos = 0;
    return out;
  }
};

// A classic parallel-comb room fed by a mono send; the right side's delays are a little longer,
// for width. The room's answer is added to the take.
void Reverb(Stereo& s, const std::vector<float>& send, double size, double damp) {
  // These are delay lengths in frames. Each side rebuilds its own combs and all-passes, so the two
  // sides start silent and differ only by the 23 frames added on the right.
  static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kPasses[] = {556, 441, 341, 225};
  // size maps 0..1 to a comb feedback of 0.7..0.98 (Mixdown's 0.8 gives 0.924), and damp maps 0..1
  // to 0..0.4.
  const float feedback = float(size * 0.28 + 0.7);
  const float dampf = float(damp * 0.4);
  for (int side = 0; side < 2; ++side) {
    std::vector<Comb> combs;
    std::vector<Allpass> passes;
    for (int c : kCombs) combs.push_back({std::vector<float>(c + side * 23, 0.0f)});
    for (int p : kPasses) passes.push_back({std::vector<float>(p + side * 23, 0.0f)});
    std::vector<float>& out = side ? s.r : s.l;
    for (int i = 0; i < s.frames(); ++i) {
      float acc = 0;
      // The send is read frame by frame alongside the take, so it must be at least as long as the
      // take.
      for (Comb& c : combs) acc += c.process(send[i], feedback, dampf);
      for (Allpass& p : passes) acc = p.process(acc);
      // The room's output is added to the dry signal at a fixed gain of 3. The send level alone
      // sets how wet the take is.
      out[i] += acc * 3;
    }
  }
}

// Loudness of a take: the gated mean power of high-passed 50 ms blocks, in dBFS.
double Loudness(const Stereo& s) {
  // Bass weighs less in what the ear hears as loud, so it is filtered off before measuring.
  Biquad hl = Biquad::HighPass(80), hr = Biquad::HighPass(80);
  // Blocks are 2205 frames. A trailing partial block is not counted.
  const int block = kRate / 20;
  std::vector<double> powers;
  double acc = 0;
  int n = 0;
  for (int i = 0; i < s.frames(); ++i) {
    const double a = hl.tick(s.l[i]), b = hr.tick(s.r[i]);
    // Each frame's power is the mean of the two filtered channels' squares.
    acc += (a * a + b * b) / 2;
    if (++n == block) {
      powers.push_back(acc / n);
      acc = 0;
      n = 0;
    }
  }
  auto gatedMean = [&](double floor) {
    double sum = 0;
    int count = 0;
    for (double p : powers)
      if (p > floor) {
        sum += p;
        ++count;
      }
    return count ? sum / count : 0.0;
  };
  // Blocks at or below -60 dBFS (silence, tails) are left out. A take with no block above that
  // reports -120.
  const double absolute = gatedMean(1e-6);  // -60 dBFS
  if (absolute <= 0) return -120;
  // A second gate drops blocks more than 10 dB below the first mean, so quiet passages do not pull
  // the figure down. Example: a relative mean of 0.01 gives -20 dBFS.
  const double relative = gatedMean(absolute * 0.1);  // 10 dB under the mean
  return 10 * std::log10(std::max(relative, 1e-12));
}

}  // namespace

void Master(Stereo& s, double loudnessDb, double ceilingDb) {
  // Takes reported at -120, that is near silence, are returned as they are.
  const double level = Loudness(s);
  if (level <= -119) return;
  // Gain in dB is converted to a factor. Example: a take at -24 with a target of -18 is scaled by
  // 10^(6/20), about 2.0.
  s.scale(std::pow(10.0, (loudnessDb - level) / 20));

  // Look-ahead limiter: the gain is the smoothed minimum of what each nearby sample needs, so it
  // is already down when a peak arrives, and comes back up slowly.
  const float ceiling = float(std::pow(10.0, ceilingDb / 20));
  const int n = s.frames();
  // w is 88 frames (2 ms). Each frame's limit is the lowest need within w frames either side, so
  // the gain is already falling before a peak.
  const int w = kRate / 500;
  // need is the factor that brings the larger of the two channels down to the ceiling, or 1 when
  // the frame is already under it.
  auto need = [&](int i) {
    const float p = std::max(std::fabs(s.l[i]), std::fabs(s.r[i]));
    return p > ceiling ? ceiling / p : 1.0f;
  };
  std::vector<float> low(n);
  std::deque<std::pair<int, float>> window;  // candidates for the minimum, ascending by position
  // A sliding minimum over a monotonic deque. The loop runs w frames past the end so that the last
  // frames also get their centre value.
  for (int i = 0; i < n + w; ++i) {
    if (i < n) {
      const float v = need(i);
      while (!window.empty() && window.back().second >= v) window.pop_back();
      window.emplace_back(i, v);
    }
    const int centre = i - w;
    if (centre < 0) continue;
    while (window.front().first < centre - w) window.pop_front();
    low[centre] = window.front().second;
  }
  // The per-sample recovery step for a 0.12 s time constant is about 0.00019, so the gain comes
  // back over tenths of a second.
  const double release = 1 - std::exp(-1.0 / (0.12 * kRate));
  double g = 1, sum = 0;
  // Primes the sum with low[0 .. w-1]. The first pass of the loop below then adds low[w].
  for (int i = 0; i < std::min(n, w); ++i) sum += low[i];
  for (int i = 0; i < n; ++i) {
    // sum runs over low[i - w .. i + w], cut at the ends of the take.
    if (i + w < n) sum += low[i + w];
    if (i - w - 1 >= 0) sum -= low[i - w - 1];
    const int a = std::max(0, i - w), b = std::min(n, i + w + 1);
    // g drops at once to the averaged need but rises only by the release step. The averaged need
    // can exceed a single frame's need, so the clamp also holds every sample at the ceiling (about
    // 0.708 for -3 dB).
    g = std::min(sum / (b - a), g + (1 - g) * release);
    s.l[i] = std::clamp(float(s.l[i] * g), -ceiling, ceiling);
    s.r[i] = std::clamp(float(s.r[i] * g), -ceiling, ceiling);
  }
}

// band is taken by value and returned mixed and mastered. kit is read over band's full length.
Stereo Mixdown(Stereo band, const Stereo& kit, double bandWet, double kitWet, double fade) {
  std::vector<float> send(band.frames());
  for (int i = 0; i < band.frames(); ++i)
    send[i] = float(((band.l[i] + band.r[i]) * bandWet + (kit.l[i] + kit.r[i]) * kitWet) * 0.015);
  band.add(kit, 0, 1.0);
  Reverb(band, send, 0.8, 0.35);
  const double total = band.seconds();
  // A linear fade to 0 over the last fade seconds. Mastering comes after it, so the loudness is
  // measured on the faded take.
  band.shape([&](double t) { return 1 - Ramp(t, total - fade, total); });
  Master(band, kLoudness, kCeiling);
  return band;
}

bool EncodeOgg(const Stereo& s, int serial, double quality, std::vector<unsigned char>* out,
               QString* error) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Quality-based VBR for 2 channels at 44.1 kHz. On failure, only the info struct has been set
  // up, so only it is cleared.
  if (vorbis_encode_init_vbr(&vi, 2, kRate, float(quality)) != 0) {
    vorbis_info_clear(&vi);
    if (error) *error = QStringLiteral("the Vorbis encoder refused 44100 Hz stereo");
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Varnovik");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed serial number, so each run writes the same bytes.
  ogg_stream_init(&os, serial);

  out->clear();
  ogg_page og;
  auto writePage = [&] {
    out->insert(out->end(), og.header, og.header + og.header_len);
    out->insert(out->end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comments, code;
  // Vorbis needs three header packets. Flushing puts them on their own pages before any audio
  // page.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og) != 0) writePage();

  const int chunk = 4096;
  bool eos = false;
  int done = 0;
  while (!eos) {
    // Once every frame is handed over, n is 0 and wrote(0) marks the end of the stream. The loop
    // keeps draining until the page carrying the end-of-stream flag has been written.
    const int n = std::min(chunk, s.frames() - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      std::copy_n(s.l.data() + done, n, buf[0]);
      std::copy_n(s.r.data() + done, n, buf[1]);
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    // Each analysed block yields zero or more packets, and pageout emits only full pages until the
    // final one.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          writePage();
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // State is cleared in the reverse order of its set-up.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return true;
}

}  // namespace snd
