/*
 * Generates and filters sound sample by sample, then shapes whole mono buffers. The oscillators
 * and envelopes depend on their arguments alone, so the caller carries the phase or time. The
 * noise, filter, echo and reverb keep state between calls, so each signal needs its own object and
 * its samples in order. The buffer functions at the end work in place, and those that need more
 * frames than a buffer holds grow it with silence.
 */
#include "Dsp.hpp"

#include <algorithm>
#include <array>

namespace sfx {

namespace {

constexpr int kTableSize = 4096;

const std::array<double, kTableSize + 1>& sineTable() {
  static const std::array<double, kTableSize + 1> table = [] {
    std::array<double, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = std::sin(kTwoPi * i / kTableSize);
    return t;
  }();
  return table;
}

}  // namespace

double sine(double cycles) {
  const auto& t = sineTable();
  // Taking off the floor also wraps negative phases: -0.25 becomes 0.75, table position 3072,
  // value -1.
  double f = cycles - std::floor(cycles);
  double x = f * kTableSize;
  int i = static_cast<int>(x);
  // A tiny negative phase can round f up to exactly 1.0; this keeps i + 1 inside the table.
  if (i >= kTableSize) i = kTableSize - 1;
  double frac = x - i;
  return t[i] + (t[i + 1] - t[i]) * frac;
}

double additiveSaw(double cycles, double hz, int maxHarmonics) {
  double sum = 0;
  // Harmonics stop below 19845 Hz, so they cannot alias: at 5000 Hz only n = 1 to 3 are summed.
  for (int n = 1; n <= maxHarmonics && n * hz < 0.45 * kRate; ++n) {
    sum += sine(cycles * n) / n;
  }
  return sum * (2.0 / kPi);
}

double additiveSquare(double cycles, double hz, int maxHarmonics) {
  double sum = 0;
  for (int n = 1; n <= maxHarmonics && n * hz < 0.45 * kRate; n += 2) {
    sum += sine(cycles * n) / n;
  }
  return sum * (4.0 / kPi);
}

double attackDecay(double t, double attack, double tau) {
  if (t < 0) return 0;
  // With attack 0 this test is never true, so there is no division by zero and the level starts at
  // 1.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

double breakpoints(double t, std::initializer_list<std::pair<double, double>> points) {
  if (points.size() == 0) return 0;
  auto it = points.begin();
  if (t <= it->first) return it->second;
  auto prev = it++;
  // Points must be in ascending time; {0.4, 1}, {0.6, 0} at t = 0.5 gives k = 0.5, level 0.5.
  for (; it != points.end(); prev = it++) {
    if (t <= it->first) {
      double span = it->first - prev->first;
      double k = span > 0 ? (t - prev->first) / span : 1.0;
      return lerp(prev->second, it->second, k);
    }
  }
  return prev->second;
}

double gate(double t, double len, double attack, double release) {
  if (t < 0 || t > len) return 0;
  double a = attack > 0 && t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
  double left = len - t;
  double r = release > 0 && left < release ? 0.5 - 0.5 * std::cos(kPi * left / release) : 1.0;
  // Overlapping ramps multiply: with len, attack and release all 0.1, the middle reaches just
  // 0.25.
  return a * r;
}

double PinkNoise::tick() {
  // Paul Kellet's economy filter bank over white noise.
  double w = rng_.bipolar();
  b_[0] = 0.99886 * b_[0] + w * 0.0555179;
  b_[1] = 0.99332 * b_[1] + w * 0.0750759;
  b_[2] = 0.96900 * b_[2] + w * 0.1538520;
  b_[3] = 0.86650 * b_[3] + w * 0.3104856;
  b_[4] = 0.55000 * b_[4] + w * 0.5329522;
  b_[5] = -0.7616 * b_[5] - w * 0.0168980;
  double out = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362;
  // Stored after the sum, so b_[6] contributes the previous sample's noise.
  b_[6] = w * 0.115926;
  return out * 0.18;
}

Svf::Out Svf::tick(double x, double hz, double q) {
  hz = std::clamp(hz, 10.0, 0.45 * kRate);
  double g = std::tan(kPi * hz / kRate);
  double k = 1.0 / q;
  double a1 = 1.0 / (1.0 + g * (g + k));
  double a2 = g * a1;
  double a3 = g * a2;
  double v3 = x - ic2;
  double v1 = a1 * ic1 + a2 * v3;
  double v2 = ic2 + a2 * ic1 + a3 * v3;
  // State moves on only after v1 and v2 used the old values; two calls for one input would step it
  // twice.
  ic1 = 2 * v1 - ic1;
  ic2 = 2 * v2 - ic2;
  return {v2, v1, x - k * v1 - v2};
}

Echo::Echo(double seconds, double feedback, double dampHz)
    : line_(std::max<std::size_t>(1, frames(seconds)), 0.0f), feedback_(feedback), dampHz_(dampHz) {}

double Echo::tick(double x) {
  double delayed = line_[pos_];
  // The damping sits in the feedback path, so the first echo is undamped and later repeats grow
  // duller.
  line_[pos_] = static_cast<float>(x + feedback_ * damp_.lowpass(delayed, dampHz_));
  pos_ = (pos_ + 1) % line_.size();
  return delayed;
}

// A roomSize of 0..1 gives a comb feedback of 0.7..0.98, below 1 so the tail dies.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(0.7 + 0.28 * roomSize), damp_(0.4 * damping) {
  static const int combLen[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int allLen[4] = {556, 441, 341, 225};
  const int spread = 23;  // right channel lines are a little longer: a wide image
  for (int ch = 0; ch < 2; ++ch) {
    for (int i = 0; i < 8; ++i) combs_[ch][i].buf.assign(combLen[i] + ch * spread, 0.0f);
    for (int i = 0; i < 4; ++i) allpasses_[ch][i].buf.assign(allLen[i] + ch * spread, 0.0f);
  }
}

void Reverb::process(const Mono& inL, const Mono& inR, Mono& outL, Mono& outR, double wet) {
  // Rendering ends with the longer input, so a caller who wants the tail must append silence.
  std::size_t n = std::max(inL.size(), inR.size());
  if (outL.size() < n) outL.resize(n, 0.0f);
  if (outR.size() < n) outR.resize(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    double l = i < inL.size() ? inL[i] : 0.0;
    double r = i < inR.size() ? inR[i] : 0.0;
    // Both sides hear one mono sum; the differing line lengths alone make the output stereo.
    double input = (l + r) * 0.015;
    for (int ch = 0; ch < 2; ++ch) {
      double acc = 0;
      for (auto& c : combs_[ch]) {
        double out = c.buf[c.pos];
        c.store = out * (1.0 - damp_) + c.store * damp_;
        c.buf[c.pos] = static_cast<float>(input + c.store * feedback_);
        if (++c.pos == c.buf.size()) c.pos = 0;
        acc += out;
      }
      for (auto& a : allpasses_[ch]) {
        double bufOut = a.buf[a.pos];
        a.buf[a.pos] = static_cast<float>(acc + bufOut * 0.5);
        acc = bufOut - acc;
        if (++a.pos == a.buf.size()) a.pos = 0;
      }
      Mono& out = ch == 0 ? outL : outR;
      out[i] += static_cast<float>(acc * wet);
    }
  }
}

void mixInto(Mono& dst, const Mono& src, std::size_t at, double gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void foldLoop(Mono& buf, std::size_t loopFrames) {
  if (loopFrames == 0) return;
  // Targets lie below loopFrames, so no folded value is read again: with 4 frames, frames 4 and 8
  // both land on 0.
  for (std::size_t i = loopFrames; i < buf.size(); ++i) buf[i % loopFrames] += buf[i];
  buf.resize(loopFrames, 0.0f);
}

void crossfadeLoop(Mono& buf, std::size_t loopFrames, std::size_t overlap) {
  overlap = std::min(overlap, loopFrames);
  if (buf.size() < loopFrames + overlap) buf.resize(loopFrames + overlap, 0.0f);
  for (std::size_t i = 0; i < overlap; ++i) {
    // At i = 0 the gains are 0 and 1, so frame 0 becomes the frame rendered right after the loop's
    // last one.
    double k = kPi * 0.5 * double(i) / overlap;
    buf[i] = static_cast<float>(buf[i] * std::sin(k) + buf[loopFrames + i] * std::cos(k));
  }
  buf.resize(loopFrames);
}

void fadeEdges(Mono& buf, double inSeconds, double outSeconds) {
  std::size_t n = buf.size();
  std::size_t fi = std::min(n, frames(inSeconds));
  std::size_t fo = std::min(n, frames(outSeconds));
  // With a zero fade the loop is skipped, so fi is never a zero divisor.
  for (std::size_t i = 0; i < fi; ++i) buf[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fi));
  for (std::size_t i = 0; i < fo; ++i) {
    buf[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fo));
  }
}

void removeDc(Mono& buf) {
  if (buf.empty()) return;
  double sum = 0;
  for (float v : buf) sum += v;
  float mean = static_cast<float>(sum / buf.size());
  for (float& v : buf) v -= mean;
}

}  // namespace sfx
