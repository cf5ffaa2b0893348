#pragma once

#include <cstdint>

namespace engine {

/// The engine's random generator (xorshift128). Seeded explicitly; the same seed always gives the
/// same draws.
class Random {
public:
    explicit Random(int seed = 0) { setSeed(seed); }

    void setSeed(int seed);
    /// Uniform integer in [min, max); `min` when the range is empty.
    int range(int min, int max);
    /// Uniform float in [min, max].
    float range(float min, float max);
    /// Uniform float in [0, 1].
    float value();

private:
    uint32_t next();

    uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

}  // namespace engine
