#pragma once
// Every clip the game ships, with how it is finished and how loud it is.

#include <functional>
#include <string>
#include <vector>

#include "Clip.hpp"

namespace sfx {

enum class ClipKind {
  Effect,  // one-shot: fades in and out, limited to its peak ceiling
  Loop,    // effect that loops: exactly one period, no fades
  Music,   // stereo loop, a little quieter than the effects
};

struct ClipSpec {
  std::string name;  // file name without .wav; the game refers to clips by it
  ClipKind kind;
  std::string about;
  std::function<Clip()> render;  // raw render, before finishing
};

constexpr double kEffectLoudnessDb = -18.0;
constexpr double kMusicLoudnessDb = -21.0;
constexpr double kPeakCeilingDb = -1.0;

const std::vector<ClipSpec>& catalogue();

// Renders and finishes a clip: fades, loudness and peak ceiling by kind.
Clip produce(const ClipSpec& recipe);

}  // namespace sfx
