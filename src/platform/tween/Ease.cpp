/*
 * Maps linear progress to shaped progress with one closed formula per curve. evaluate() pins both
 * ends first, so the formulas only see values strictly between 0 and 1, and the bounce curves
 * share one helper that is mirrored or halved.
 */
#include "platform/tween/Ease.hpp"

#include <cmath>

#include "platform/Math.hpp"

namespace gr {
namespace {

constexpr float kBack = 1.70158f;          // about 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;

float bounceOut(float t) {
    // Four parabolic hops, each lower than the last.
    constexpr float n = 7.5625f, d = 2.75f;
    // Each hop is the same parabola shifted to its own centre and raised so that neighbours meet
    // at 1. The second spans 1/d to 2/d around 1.5/d: at its edges n * (0.5/d)^2 = 0.25, plus 0.75
    // makes 1.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
        case Ease::SineOut: return std::sin(t * kPi / 2);
        case Ease::SineInOut: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
        case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::CubicIn: return t * t * t;
        case Ease::CubicOut: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::CubicInOut: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        case Ease::BackIn: return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: { float u = t - 1; return 1 + u * u * ((kBack + 1) * u + kBack); }
        case Ease::BackInOut: {
            if (t < 0.5f) { float u = 2 * t; return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2; }
            // Runs from -1 to 0 over the second half. At t = 0.5 the result is (-1 + 2) / 2 = 0.5,
            // where the first half ends.
            float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::BounceIn: return 1 - bounceOut(1 - t);
        case Ease::BounceOut: return bounceOut(t);
        case Ease::BounceInOut: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
        // A sine with period 0.3 under a decaying power of two. Near t = 1 it is still about
        // 0.0005 above 1, which the early return for t >= 1 removes.
        case Ease::ElasticOut: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    return t;
}

}  // namespace gr
