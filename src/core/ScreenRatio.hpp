#pragma once
// Screen width ÷ height in pixels, divided as real numbers.
#include "platform/World.hpp"

namespace gr {

inline float screenRatio() {
    Vec2 s = World::get().input.screenSize();
    return s.y > 0 ? float(int(s.x)) / float(int(s.y)) : 1.0f;
}

}  // namespace gr
