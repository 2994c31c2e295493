#pragma once
// A path through points, walked by the fraction of its length so that a tween
// along it keeps an even speed. The curve is sampled `resolution` times per
// segment to measure its length.
#include <vector>

#include "platform/Math.hpp"

namespace gr {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    TweenPath() = default;
    TweenPath(const std::vector<Vec3>& points, PathType type, int resolution);

    // The point at that fraction of the length (clamped to 0..1).
    Vec3 pointAt(float fraction) const;
    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    const std::vector<Vec3>& points() const { return points_; }

private:
    Vec3 segmentPoint(int segment, float t) const;

    std::vector<Vec3> points_;
    PathType type_ = PathType::Linear;
    int resolution_ = 10;
    std::vector<float> cumulative_;  // length walked up to each sample, first 0
};

}  // namespace gr
