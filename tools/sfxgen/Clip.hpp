#pragma once

#include <cstddef>
#include <vector>

namespace sfx {

// Rendered sound: float samples in -1..1, interleaved when stereo.
struct Clip {
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

}  // namespace sfx
