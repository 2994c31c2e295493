/*
 * Synthesises single notes and adds them to a mono buffer at the note's start. Each voice derives
 * a length from its decay, the note's length or a fixed value, then hands render a function that
 * computes one frame at a time. Oscillators, filters and noise live inside the voice call, so
 * notes share no state and may be rendered in any order. The extra tone parameters of some voices
 * are fixed by small wrappers, through which voiceByName offers them by name.
 */
#include "Instruments.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sfx {

namespace {

// Calls body(t, i) for every frame of a note of the given duration, growing out.
template <typename Body>
void render(Mono& out, double start, double seconds, Body body) {
  std::size_t at = frames(start);
  std::size_t n = frames(seconds);
  if (out.size() < at + n) out.resize(at + n, 0.0f);
  // Frames must run in order, since the body advances phases and filters on each call. Nothing
  // fades here: every voice closes its own end with gate.
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    out[at + i] += static_cast<float>(body(t, i));
  }
}

// Higher notes ring shorter, as on real bars and strings.
double pitchDecay(double hz, double tauAt440) { return tauAt440 * std::pow(440.0 / hz, 0.35); }

}  // namespace

void marimba(Mono& out, const NoteOn& n) {
  // The 0.45 s holds at 440 Hz; at 880 Hz it is 0.45 * 0.5^0.35, about 0.35 s.
  const double tau = pitchDecay(n.hz, 0.45);
  // Seven time constants are about 61 dB down; the 4 s cap takes over below roughly 222 Hz.
  const double len = std::min(tau * 7.0, 4.0);
  Rng rng(n.seed);
  OnePole tick;
  Phasor p1, p2, p3;
  render(out, n.start, len, [&](double t, std::size_t) {
    double env = attackDecay(t, 0.0015, tau);
    double s = sine(p1.tick(n.hz)) * env;
    s += 0.30 * sine(p2.tick(n.hz * 3.98)) * attackDecay(t, 0.001, tau * 0.18);
    s += 0.08 * sine(p3.tick(n.hz * 9.2)) * attackDecay(t, 0.001, tau * 0.06);
    double mallet = t < 0.004 ? tick.lowpass(rng.bipolar(), 3000) * (1.0 - t / 0.004) : 0.0;
    double fade = gate(t, len, 0.0, 0.05);
    return n.amp * (s + 0.25 * mallet) * fade;
  });
}

void bell(Mono& out, const NoteOn& n, double ratio, double index, double decay) {
  const double tau = pitchDecay(n.hz, decay);
  const double len = std::min(tau * 6.0, 5.0);
  // High bells get a gentler index: their sidebands would pass the Nyquist limit.
  const double topIndex = index * std::min(1.0, std::sqrt(1200.0 / n.hz));
  Phasor car, mod;
  render(out, n.start, len, [&](double t, std::size_t) {
    double env = attackDecay(t, 0.002, tau);
    // The index falls faster than the loudness, so the strike is bright and the ring ends close to
    // a pure sine.
    double idx = topIndex * std::exp(-t / (tau * 0.35));
    // Dividing by two pi turns the index from radians into the cycles that sine expects: 2 becomes
    // 0.318.
    double m = sine(mod.tick(n.hz * ratio)) * idx / kTwoPi;
    return n.amp * sine(car.tick(n.hz) + m) * env * gate(t, len, 0.0, 0.05);
  });
}

void musicBox(Mono& out, const NoteOn& n) {
  const double tau = pitchDecay(n.hz, 0.9);
  const double len = std::min(tau * 6.0, 4.0);
  Phasor p1, p2, p3;
  render(out, n.start, len, [&](double t, std::size_t) {
    double s = sine(p1.tick(n.hz)) * attackDecay(t, 0.001, tau);
    s += 0.25 * sine(p2.tick(n.hz * 3.0)) * attackDecay(t, 0.001, tau * 0.25);
    s += 0.12 * sine(p3.tick(n.hz * 5.95)) * attackDecay(t, 0.0005, tau * 0.08);
    return n.amp * s * gate(t, len, 0.0, 0.05);
  });
}

void electricPiano(Mono& out, const NoteOn& n) {
  const double tau = pitchDecay(n.hz, 1.3);
  const double release = 0.25;
  // A held note is cut after four time constants, at under 2 percent of its level; the release
  // comes on top.
  const double len = std::min(n.length, tau * 4.0) + release;
  Phasor car, mod, tine;
  render(out, n.start, len, [&](double t, std::size_t) {
    double env = attackDecay(t, 0.003, tau) * gate(t, len, 0.0, release);
    double idx = 0.4 + 1.4 * std::exp(-t / 0.18);
    double m = sine(mod.tick(n.hz)) * idx / kTwoPi;
    double s = sine(car.tick(n.hz) + m);
    s += 0.18 * sine(tine.tick(n.hz * 7.0)) * std::exp(-t / 0.03);
    return n.amp * s * env;
  });
}

void pluck(Mono& out, const NoteOn& n, double brightness, double decaySeconds) {
  // Delay line one period long, excited by soft noise, averaged each pass.
  const double period = double(kRate) / n.hz;
  // The read below reaches ip + 1 slots back, which must stay short of the line's length: at 440
  // Hz the period is 100.2, lineLen 102 and ip 99.
  const std::size_t lineLen = static_cast<std::size_t>(period) + 2;
  std::vector<double> line(lineLen, 0.0);
  Rng rng(n.seed);
  OnePole soften1, soften2;
  const double cutoff = 300.0 + brightness * 5000.0;
  for (std::size_t i = 0; i < lineLen; ++i) {
    line[i] = soften2.lowpass(soften1.lowpass(rng.bipolar(), cutoff), cutoff);
  }
  // The averaging passes a constant offset unchanged, so one left in the noise would circle
  // through the line for the whole note.
  double mean = 0;
  for (double v : line) mean += v;
  mean /= lineLen;
  for (double& v : line) v -= mean;
  // Loss per period so that the note falls 60 dB in decaySeconds (scaled by pitch).
  const double t60 = pitchDecay(n.hz, decaySeconds);
  // At 440 Hz and 1.8 s there are 792 passes, each keeping 10^(-3/792), about 0.991.
  const double loss = std::pow(10.0, -3.0 / (t60 * n.hz));
  const double len = std::min(t60 * 1.1, 5.0);
  // The two-point average delays by half a sample; read that much earlier to stay in tune.
  const double readDelay = period - 0.5;
  const std::size_t ip = static_cast<std::size_t>(readDelay);
  const double frac = readDelay - std::floor(readDelay);
  const double keepRaw = 0.5 * brightness;  // brighter strings lose less treble per pass
  std::size_t w = 0;
  double prev = 0;
  render(out, n.start, len, [&](double t, std::size_t) {
    // Adding lineLen first keeps the unsigned subtraction from wrapping below zero: with w = 0,
    // lineLen 102 and ip 99 this is slot 3.
    std::size_t r0 = (w + lineLen - ip) % lineLen;
    std::size_t r1 = (w + lineLen - ip - 1) % lineLen;
    double delayed = line[r0] * (1.0 - frac) + line[r1] * frac;
    double averaged = 0.5 * (delayed + prev);
    prev = delayed;
    // The two weights add up to 1, so with loss below 1 the loop cannot grow; the slot is written
    // only after both reads.
    line[w] = loss * (keepRaw * delayed + (1.0 - keepRaw) * averaged);
    w = (w + 1) % lineLen;
    return n.amp * 1.6 * delayed * gate(t, len, 0.002, 0.08);
  });
}

void kalimba(Mono& out, const NoteOn& n) {
  const double tau = pitchDecay(n.hz, 0.55);
  const double len = std::min(tau * 6.0, 3.5);
  Phasor p1, p2, p3;
  render(out, n.start, len, [&](double t, std::size_t) {
    double s = sine(p1.tick(n.hz)) * attackDecay(t, 0.001, tau);
    // A fixed 20 ms, not scaled by pitch, so this partial is heard as part of the strike.
    s += 0.35 * sine(p2.tick(n.hz * 5.4)) * attackDecay(t, 0.0007, 0.02);
    s += 0.15 * sine(p3.tick(n.hz * 2.0)) * attackDecay(t, 0.001, tau * 0.4);
    return n.amp * s * gate(t, len, 0.0, 0.05);
  });
}

void vibraphone(Mono& out, const NoteOn& n) {
  const double tau = pitchDecay(n.hz, 1.6);
  const double release = 0.35;
  const double len = std::min(n.length + release, tau * 5.0);
  Phasor p1, p2, p3;
  render(out, n.start, len, [&](double t, std::size_t) {
    // Swings between 1.0 and 0.78 at 5.5 Hz; it follows the note's own time, so each note starts
    // at 0.89.
    double trem = 1.0 - 0.22 * (0.5 + 0.5 * sine(t * 5.5));
    double s = sine(p1.tick(n.hz)) * attackDecay(t, 0.002, tau);
    s += 0.22 * sine(p2.tick(n.hz * 4.0)) * attackDecay(t, 0.001, tau * 0.2);
    s += 0.06 * sine(p3.tick(n.hz * 10.0)) * attackDecay(t, 0.0005, 0.015);
    return n.amp * s * trem * gate(t, len, 0.0, release);
  });
}

void pad(Mono& out, const NoteOn& n, double brightness) {
  // Short notes get a shorter rise, so the pad is at full level before its release: a length of
  // 0.5 s gives 0.2 s.
  const double attack = std::min(0.6, n.length * 0.4);
  const double release = 1.0;
  const double len = n.length + release;
  const double detune[3] = {1.0, std::pow(2.0, 7.0 / 1200.0), std::pow(2.0, -6.0 / 1200.0)};
  // One cycle of the harmonic blend, looked up by each detuned voice: far
  // cheaper than summing the harmonics per sample, and exactly as smooth.
  constexpr int kHarmonics = 6, kCycle = 2048;
  double weight[kHarmonics];
  double norm = 0;
  for (int h = 0; h < kHarmonics; ++h) {
    weight[h] = std::pow(0.35 + 0.4 * brightness, h) / (h + 1);
    norm += weight[h];
  }
  std::vector<double> cycle(kCycle + 1);
  for (int i = 0; i <= kCycle; ++i) {
    double sum = 0;
    for (int h = 0; h < kHarmonics; ++h) sum += weight[h] * sine(double(i) * (h + 1) / kCycle);
    // Dividing by three times the weight sum keeps the three voices together within -1..1.
    cycle[i] = sum / (3.0 * norm);
  }
  // Unlike sine, this does not wrap: phase must lie in 0..1, as Phasor returns it. The cap on i
  // keeps i + 1 inside the table.
  auto lookup = [&](double phase) {
    double x = phase * kCycle;
    int i = std::min(static_cast<int>(x), kCycle - 1);
    return cycle[i] + (cycle[i + 1] - cycle[i]) * (x - i);
  };
  Phasor ph[3];
  render(out, n.start, len, [&](double t, std::size_t) {
    double s = lookup(ph[0].tick(n.hz * detune[0])) + lookup(ph[1].tick(n.hz * detune[1])) +
               lookup(ph[2].tick(n.hz * detune[2]));
    return n.amp * s * gate(t, len, attack, release);
  });
}

void glassPad(Mono& out, const NoteOn& n) {
  const double ratios[4] = {1.0, 2.0, 2.76, 4.07};
  const double amps[4] = {1.0, 0.35, 0.18, 0.08};
  const double attack = std::min(1.2, n.length * 0.5);
  const double release = 1.5;
  const double len = n.length + release;
  Phasor ph[4];
  render(out, n.start, len, [&](double t, std::size_t) {
    double s = 0;
    for (int k = 0; k < 4; ++k) {
      // Each partial breathes at its own slow rate: the shimmer of a glass pad.
      double breathe = 0.75 + 0.25 * sine(t * (0.23 + 0.17 * k) + 0.25 * k);
      s += amps[k] * breathe * sine(ph[k].tick(n.hz * ratios[k]));
    }
    // The amplitudes add up to 1.61, so this keeps the peak near 1.
    return n.amp * s / 1.6 * gate(t, len, attack, release);
  });
}

void bass(Mono& out, const NoteOn& n) {
  const double release = 0.08;
  const double len = n.length + release;
  Phasor p;
  render(out, n.start, len, [&](double t, std::size_t) {
    double c = p.tick(n.hz);
    double s = sine(c) + 0.25 * sine(2 * c) * std::exp(-t / 0.25) + 0.08 * sine(3 * c) * std::exp(-t / 0.1);
    // Settles at 65 percent and holds there until the release, so long notes do not die away.
    double env = (0.65 + 0.35 * std::exp(-t / 0.3)) * gate(t, len, 0.006, release);
    return n.amp * s * env;
  });
}

void flute(Mono& out, const NoteOn& n) {
  const double release = 0.12;
  const double len = n.length + release;
  Rng rng(n.seed);
  Svf breath;
  Phasor p;
  render(out, n.start, len, [&](double t, std::size_t) {
    // No vibrato for 0.25 s, then it grows to 0.4 percent, about 7 cents, by 0.55 s; quick notes
    // stay straight.
    double vib = 1.0 + 0.004 * clamp01((t - 0.25) / 0.3) * sine(t * 5.2);
    double c = p.tick(n.hz * vib);
    double s = sine(c) + 0.18 * sine(2 * c) + 0.06 * sine(3 * c);
    double noise = breath.bandpass(rng.bipolar(), n.hz * 2.0, 1.5);
    double chiff = std::exp(-t / 0.04);
    double env = gate(t, len, 0.06, release);
    return n.amp * env * (s * 0.9 + noise * (0.06 + 0.2 * chiff));
  });
}

void brass(Mono& out, const NoteOn& n, double brightness) {
  const double release = 0.12;
  const double len = n.length + release;
  Phasor car, mod;
  render(out, n.start, len, [&](double t, std::size_t) {
    double env = gate(t, len, 0.03, release) * (0.8 + 0.2 * std::exp(-t / 0.15));
    // Starts 3 percent flat, about half a semitone, and is in tune after some 0.1 s. The modulator
    // follows, so the ratio stays 1:1 and the tone harmonic.
    double scoop = 1.0 - 0.03 * std::exp(-t / 0.025);
    // The loudness envelope also sets the index, so louder moments are brighter.
    double idx = brightness * (0.6 + 2.2 * env);
    double m = sine(mod.tick(n.hz * scoop)) * idx / kTwoPi;
    return n.amp * env * sine(car.tick(n.hz * scoop) + m);
  });
}

void chip(Mono& out, const NoteOn& n) {
  const double len = n.length;
  Phasor p;
  render(out, n.start, len, [&](double t, std::size_t) {
    double s = additiveSquare(p.tick(n.hz), n.hz, 15);
    return n.amp * 0.7 * s * gate(t, len, 0.002, 0.02) * (0.7 + 0.3 * std::exp(-t / 0.05));
  });
}

void shaker(Mono& out, const NoteOn& n) {
  Rng rng(n.seed);
  Svf hp, lp;
  // Length and pitch are fixed; the note supplies just its start, level and seed.
  render(out, n.start, 0.09, [&](double t, std::size_t) {
    double env = attackDecay(t, 0.006, 0.022);
    double s = lp.lowpass(hp.highpass(rng.bipolar(), 5500, 0.9), 11000);
    return n.amp * 1.4 * s * env * gate(t, 0.09, 0, 0.02);
  });
}

void softKick(Mono& out, const NoteOn& n) {
  Phasor p;
  render(out, n.start, 0.35, [&](double t, std::size_t) {
    // Falls from 118 Hz towards 48 Hz, whatever pitch the note carries.
    double hz = 48.0 + 70.0 * std::exp(-t / 0.03);
    return n.amp * sine(p.tick(hz)) * attackDecay(t, 0.003, 0.09) * gate(t, 0.35, 0, 0.05);
  });
}

void woodTick(Mono& out, const NoteOn& n) {
  Phasor p1, p2;
  render(out, n.start, 0.06, [&](double t, std::size_t) {
    double s = sine(p1.tick(n.hz)) + 0.4 * sine(p2.tick(n.hz * 2.3));
    return n.amp * s * attackDecay(t, 0.0008, 0.012) * gate(t, 0.06, 0, 0.01);
  });
}

void bubble(Mono& out, const NoteOn& n, double rise, double tau) {
  const double len = std::min(tau * 7.0, 0.4);
  Phasor p;
  render(out, n.start, len, [&](double t, std::size_t) {
    // With hz 600, rise 0.5 and tau 0.05 the pitch climbs to 900 Hz at 0.15 s, then holds.
    double hz = n.hz * (1.0 + rise * clamp01(t / (3.0 * tau)));
    return n.amp * sine(p.tick(hz)) * attackDecay(t, 0.0015, tau) * gate(t, len, 0, 0.01);
  });
}

namespace {
// Default arguments are not part of a function's type, so voices with extra parameters need these
// adapters to fit the table.
void bellVoice(Mono& out, const NoteOn& n) { bell(out, n); }
void pluckVoice(Mono& out, const NoteOn& n) { pluck(out, n, 0.45, 1.8); }
void harpVoice(Mono& out, const NoteOn& n) { pluck(out, n, 0.3, 2.5); }
void padVoice(Mono& out, const NoteOn& n) { pad(out, n, 0.4); }
void bubbleVoice(Mono& out, const NoteOn& n) { bubble(out, n); }
void brassVoice(Mono& out, const NoteOn& n) { brass(out, n); }
}  // namespace

// Names must match exactly, case included, and can differ from the function's: "kick" gives
// softKick. An unknown name throws, so a typo cannot pass as a silent note.
VoiceFn voiceByName(std::string_view name) {
  struct Entry {
    std::string_view name;
    VoiceFn fn;
  };
  static const Entry table[] = {
      {"marimba", marimba},     {"bell", bellVoice},       {"musicBox", musicBox},
      {"epiano", electricPiano}, {"pluck", pluckVoice},    {"harp", harpVoice},
      {"kalimba", kalimba},     {"vibraphone", vibraphone}, {"pad", padVoice},
      {"glassPad", glassPad},   {"bass", bass},            {"flute", flute},
      {"brass", brassVoice},    {"chip", chip},            {"shaker", shaker},
      {"kick", softKick},       {"tick", woodTick},        {"bubble", bubbleVoice},
  };
  for (const auto& e : table) {
    if (e.name == name) return e.fn;
  }
  throw std::runtime_error("unknown instrument '" + std::string(name) + "'");
}

}  // namespace sfx
