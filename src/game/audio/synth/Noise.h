#pragma once

#include <cstdint>

namespace game::synth {

/// Seeded white noise (xorshift): the same seed always gives the same stream, so every generated
/// sound comes out the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    /// Next value, uniform in [-1, 1).
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

    /// Next value, uniform in [0, 1).
    float unit() { return 0.5f * (next() + 1.0f); }

    /// Next value, uniform in [low, high).
    float between(float low, float high) { return low + (high - low) * unit(); }

private:
    std::uint32_t state_;
};

}  // namespace game::synth
