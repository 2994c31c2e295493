#include "platform/tween/TweenPath.hpp"

#include <algorithm>

namespace gr {

TweenPath::TweenPath(const std::vector<Vec3>& points, PathType type, int resolution)
    : type_(type), resolution_(std::max(1, resolution)) {
    // Repeated points would make segments of no length and kinks in the curve.
    for (Vec3 p : points)
        if (points_.empty() || (p - points_.back()).sqrMagnitude() > 1e-12f) points_.push_back(p);
    if (points_.size() < 2) return;
    const int segments = int(points_.size()) - 1;
    cumulative_.reserve(std::size_t(segments * resolution_ + 1));
    cumulative_.push_back(0);
    Vec3 prev = points_.front();
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= resolution_; ++k) {
            Vec3 p = segmentPoint(s, float(k) / float(resolution_));
            cumulative_.push_back(cumulative_.back() + (p - prev).magnitude());
            prev = p;
        }
}

Vec3 TweenPath::segmentPoint(int s, float t) const {
    const Vec3 p1 = points_[std::size_t(s)], p2 = points_[std::size_t(s) + 1];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
    // Uniform Catmull-Rom; beyond the ends a mirrored point keeps the end tangent along the first/last leg.
    const int n = int(points_.size());
    const Vec3 p0 = s > 0 ? points_[std::size_t(s) - 1] : p1 * 2 - p2;
    const Vec3 p3 = s + 2 < n ? points_[std::size_t(s) + 2] : p2 * 2 - p1;
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vec3 TweenPath::pointAt(float fraction) const {
    if (points_.empty()) return {};
    if (cumulative_.empty()) return points_.front();
    fraction = clamp01(fraction);
    if (fraction >= 1) return points_.back();
    const float want = fraction * length();
    // First sample at or beyond the wanted length; the curve between two samples is
    // taken as evenly paced, which is close enough at any sensible resolution.
    auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), want);
    const std::size_t i = std::size_t(it - cumulative_.begin());
    const float a = cumulative_[i - 1], b = cumulative_[i];
    const float u = b > a ? (want - a) / (b - a) : 0;
    const int step = int(i) - 1;
    const int segment = step / resolution_;
    const float t = (float(step % resolution_) + u) / float(resolution_);
    return segmentPoint(segment, t);
}

}  // namespace gr
