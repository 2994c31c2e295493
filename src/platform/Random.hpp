#pragma once
// The one seedable random generator. Every range includes both ends.
#include <cstdint>
#include <random>

namespace gr {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }

    // Uniform integer in [lo, hi]; lo when hi < lo.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(gen_);
    }
    // Uniform real in [lo, hi].
    float range(float lo, float hi) {
        if (hi <= lo) return lo;
        double u = double(gen_()) / double(std::mt19937::max());  // [0, 1] inclusive
        return float(lo + (hi - lo) * u);
    }
    float value() { return range(0.0f, 1.0f); }
    std::mt19937& engine() { return gen_; }

private:
    std::mt19937 gen_;
};

}  // namespace gr
