#pragma once
// Building blocks of every clip: a seeded generator, oscillators, envelopes,
// filters, a reverb and loop folding. Everything is deterministic: the same
// program always writes the same samples.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

inline std::size_t frames(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kRate));
}
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Exponential glide from a to b (both > 0) as t goes 0..1: pitch sweeps sound even.
inline double expLerp(double a, double b, double t) { return a * std::pow(b / a, clamp01(t)); }

// xorshift64*: small, fast and identical on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (s_ == 0) s_ = 1;
  }
  std::uint64_t next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  double bipolar() { return 2.0 * uniform() - 1.0; }
  int integer(int lo, int hi) {  // both ends included
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }

 private:
  std::uint64_t s_;
};

// Sine of a phase given in cycles, from a table (exact enough: error below -120 dB).
double sine(double cycles);

// Phase accumulator; the frequency may change every sample.
struct Phasor {
  double phase = 0;
  double tick(double hz) {
    double p = phase;
    phase += hz / kRate;
    phase -= std::floor(phase);
    return p;
  }
};

// Band-limited-enough saw and square by summing harmonics under the Nyquist limit.
double additiveSaw(double cycles, double hz, int maxHarmonics);
double additiveSquare(double cycles, double hz, int maxHarmonics);

// Envelopes of time in seconds.
double attackDecay(double t, double attack, double tau);  // linear rise, exponential fall
// Piecewise-linear through (time, level) points; holds the last level.
double breakpoints(double t, std::initializer_list<std::pair<double, double>> points);
// Smooth 0..1..0 over [0, len]: raised-cosine attack and release.
double gate(double t, double len, double attack, double release);

// Coloured noise.
class PinkNoise {
 public:
  explicit PinkNoise(std::uint64_t seed) : rng_(seed) {}
  double tick();

 private:
  Rng rng_;
  double b_[7] = {0, 0, 0, 0, 0, 0, 0};
};
class BrownNoise {
 public:
  explicit BrownNoise(std::uint64_t seed) : rng_(seed) {}
  double tick() {
    y_ = 0.996 * y_ + 0.06 * rng_.bipolar();
    return y_ * 2.2;
  }

 private:
  Rng rng_;
  double y_ = 0;
};

// One-pole low-pass; high-pass is the input minus it.
struct OnePole {
  double y = 0;
  double lowpass(double x, double hz) {
    double a = 1.0 - std::exp(-kTwoPi * hz / kRate);
    y += a * (x - y);
    return y;
  }
  double highpass(double x, double hz) { return x - lowpass(x, hz); }
};

// State-variable filter (trapezoidal): stays stable while its cutoff moves every sample.
struct Svf {
  struct Out {
    double low, band, high;
  };
  double ic1 = 0, ic2 = 0;
  Out tick(double x, double hz, double q);
  double lowpass(double x, double hz, double q = 0.7071) { return tick(x, hz, q).low; }
  double bandpass(double x, double hz, double q) { return tick(x, hz, q).band; }
  double highpass(double x, double hz, double q = 0.7071) { return tick(x, hz, q).high; }
};

// Feedback echo with a darkening loop.
class Echo {
 public:
  Echo(double seconds, double feedback, double dampHz);
  double tick(double x);

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  double feedback_;
  double dampHz_;
  OnePole damp_;
};

// Stereo room of parallel damped combs and series all-passes (a classic
// Schroeder-Moorer design). Linear and time-invariant, so a looped render can
// fold its tail onto its start and come out exactly periodic.
class Reverb {
 public:
  Reverb(double roomSize, double damping);
  // Adds the wet signal of the input (mono or stereo) into outL/outR, scaled by wet.
  void process(const Mono& inL, const Mono& inR, Mono& outL, Mono& outR, double wet);

 private:
  struct Comb {
    std::vector<float> buf;
    std::size_t pos = 0;
    double store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    std::size_t pos = 0;
  };
  double feedback_, damp_;
  Comb combs_[2][8];
  Allpass allpasses_[2][4];
};

// Adds src into dst starting at frame `at` (dst grows when needed).
void mixInto(Mono& dst, const Mono& src, std::size_t at, double gain = 1.0);
// Folds everything past loopFrames back onto the start, repeatedly, then cuts:
// what rang over the loop's end now rings into its beginning.
void foldLoop(Mono& buf, std::size_t loopFrames);
// For continuous textures rendered loopFrames + overlap long: the overlap
// past the end is cross-faded (equal power) into the start, so the last frame
// is followed by exactly what was rendered after it.
void crossfadeLoop(Mono& buf, std::size_t loopFrames, std::size_t overlap);
// Raised-cosine fades at both ends.
void fadeEdges(Mono& buf, double inSeconds, double outSeconds);
// Removes a constant offset so the clip starts and ends around zero.
void removeDc(Mono& buf);

}  // namespace sfx
