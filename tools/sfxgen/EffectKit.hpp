#pragma once
// Small helpers the effect recipes share.

#include <algorithm>

#include "Dsp.hpp"
#include "Instruments.hpp"

namespace sfx::effects {

inline Mono silence(double seconds) { return Mono(frames(seconds), 0.0f); }

// Calls f(t) for each frame from `start` for `seconds` and adds the result.
// The last 3 ms fade out, so a sound cut at the end of its window never clicks.
template <typename F>
void add(Mono& out, double start, double seconds, F f) {
  std::size_t at = frames(start);
  std::size_t n = frames(seconds);
  std::size_t fade = std::min(n, frames(0.003));
  if (out.size() < at + n) out.resize(at + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    double v = f(double(i) / kRate);
    std::size_t left = n - 1 - i;
    if (left < fade) v *= 0.5 - 0.5 * std::cos(kPi * double(left) / fade);
    out[at + i] += static_cast<float>(v);
  }
}

inline NoteOn note(double start, double midi, double amp, double length = 0.25, std::uint64_t seed = 1) {
  NoteOn n;
  n.start = start;
  n.hz = midiToHz(midi);
  n.amp = amp;
  n.length = length;
  n.seed = seed;
  return n;
}

// Metal ding: the inharmonic partials of a small struck plate.
void coinDing(Mono& out, double start, double hz, double amp, double tau);
// Mixes a mono room into the clip (tail included).
void addRoom(Mono& m, double roomSize, double damping, double wet);
// Cuts or pads to an exact length.
void fitLength(Mono& m, double seconds);

}  // namespace sfx::effects
