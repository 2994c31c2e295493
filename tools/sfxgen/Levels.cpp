/*
 * Measures how loud a clip is and brings it to a target loudness without letting peaks pass a
 * ceiling. Reporting and matching share the same gated block power, so their figures can be
 * compared. Matching alternates a gain change with a limiter that edits the clip in place, and
 * measures again each round.
 */
#include "Levels.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sfx {

namespace {

double toDb(double power) { return power > 1e-20 ? 10.0 * std::log10(power) : -200.0; }

// Averages block powers in two passes: the first drops near-silence under -70 dB, the second drops
// blocks far below the mean of the rest. An empty or silent clip gives 0, which toDb turns into
// -200.
double gatedPower(const Clip& clip, int rate) {
  const std::size_t n = clip.frames();
  const int ch = clip.channels;
  const std::size_t block = static_cast<std::size_t>(rate / 50);
  const std::size_t hop = block / 2;
  std::vector<double> powers;
  auto blockPower = [&](std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from * ch; i < to * ch; ++i) sum += double(clip.samples[i]) * clip.samples[i];
    return sum / double((to - from) * ch);
  };
  if (n <= block) {
    powers.push_back(n ? blockPower(0, n) : 0.0);
  } else {
    // Only full blocks count: with 882-frame blocks and a hop of 441, a 1000-frame clip is judged
    // by its first 882 frames.
    for (std::size_t at = 0; at + block <= n; at += hop) powers.push_back(blockPower(at, at + block));
  }
  const double absoluteGate = std::pow(10.0, -70.0 / 10.0);
  double sum = 0;
  int count = 0;
  for (double p : powers) {
    if (p > absoluteGate) {
      sum += p;
      ++count;
    }
  }
  if (count == 0) return 0;
  const double relativeGate = sum / count * 0.1;  // 10 dB under the mean
  sum = 0;
  count = 0;
  for (double p : powers) {
    if (p > absoluteGate && p >= relativeGate) {
      sum += p;
      ++count;
    }
  }
  return count ? sum / count : 0;
}

double peakOf(const Clip& clip) {
  double peak = 0;
  for (float s : clip.samples) peak = std::max(peak, double(std::fabs(s)));
  return peak;
}

void scale(Clip& clip, double gain) {
  for (float& s : clip.samples) s = static_cast<float>(s * gain);
}

// Gain that keeps every frame under the ceiling: falls early (look-ahead
// through a backward pass) and recovers slowly, so peaks are tucked in
// without audible pumping or a hard edge.
void limit(Clip& clip, int rate, double ceiling) {
  // Needs at least one frame, because n - 1 below would wrap on zero; normalise returns on an
  // empty clip before calling this.
  const std::size_t n = clip.frames();
  const int ch = clip.channels;
  std::vector<double> gain(n, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    double peak = 0;
    for (int c = 0; c < ch; ++c) peak = std::max(peak, double(std::fabs(clip.samples[i * ch + c])));
    if (peak > ceiling) gain[i] = ceiling / peak;
  }
  const double attack = 1.0 - std::exp(-1.0 / (0.0015 * rate));
  const double release = 1.0 - std::exp(-1.0 / (0.060 * rate));
  // Going backward, the reduction shrinks by a factor of e every 1.5 ms: a peak needing gain 0.5
  // leaves about 0.82 at 1.5 ms before it. Taking the minimum keeps each frame at or below the
  // gain it needs itself.
  for (std::size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + (1.0 - gain[i + 1]) * attack);
  for (std::size_t i = 1; i < n; ++i) gain[i] = std::min(gain[i], gain[i - 1] + (1.0 - gain[i - 1]) * release);
  for (std::size_t i = 0; i < n; ++i) {
    for (int c = 0; c < ch; ++c) clip.samples[i * ch + c] = static_cast<float>(clip.samples[i * ch + c] * gain[i]);
  }
}

}  // namespace

Levels measure(const Clip& clip, int rate) {
  Levels l;
  const std::size_t n = clip.frames();
  if (n == 0 || rate <= 0) return l;
  l.seconds = double(n) / rate;
  double sum = 0;
  for (float s : clip.samples) sum += double(s) * s;
  l.peakDb = 20.0 * std::log10(std::max(peakOf(clip), 1e-10));
  l.rmsDb = toDb(sum / clip.samples.size());
  l.loudDb = toDb(gatedPower(clip, rate));
  return l;
}

void normalise(Clip& clip, int rate, double targetLoudDb, double ceilingDb, bool allowLimiter) {
  const double ceiling = std::pow(10.0, ceilingDb / 20.0);
  // Limiting lowers the loudness a little; a few rounds settle it.
  for (int round = 0; round < 6; ++round) {
    double loud = toDb(gatedPower(clip, rate));
    // Silence has no level to match, and a gain worked out from the -200 floor would be enormous.
    if (loud <= -199) return;
    scale(clip, std::pow(10.0, (targetLoudDb - loud) / 20.0));
    double peak = peakOf(clip);
    if (peak <= ceiling) return;
    if (!allowLimiter) {
      scale(clip, ceiling / peak);
      return;
    }
    limit(clip, rate, ceiling);
  }
  double peak = peakOf(clip);
  if (peak > ceiling) scale(clip, ceiling / peak);
}

}  // namespace sfx
