#pragma once
// Measuring and matching loudness.
//
// Loudness here is a gated RMS: the clip is cut into 20 ms blocks (half
// overlapping); blocks more than 10 dB under the clip's mean power do not
// count. A short hit and a long decaying tail of the same hit then read alike,
// which plain RMS over the whole clip does not.

#include "Clip.hpp"

namespace sfx {

struct Levels {
  double seconds = 0;
  double peakDb = -200;  // largest absolute sample, dBFS
  double rmsDb = -200;   // RMS over the whole clip, dBFS
  double loudDb = -200;  // gated RMS, dBFS
};

Levels measure(const Clip& clip, int rate);

// Scales the clip to the loudness target. Peaks above the ceiling are held
// down by a look-ahead limiter when allowed, otherwise by lowering the gain.
void normalise(Clip& clip, int rate, double targetLoudDb, double ceilingDb, bool allowLimiter);

}  // namespace sfx
