#pragma once
// Easing curves: progress 0..1 in, shaped progress out. Back and elastic curves
// leave 0..1 on the way; every curve starts at 0 and ends at 1.

namespace gr {

enum class Ease {
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    ElasticOut,
};

float evaluate(Ease ease, float t);

}  // namespace gr
