#include "engine/core/Random.h"

namespace engine {

void Random::setSeed(int seed) {
    // Spread the seed over the four words so that neighbouring seeds give unrelated sequences.
    x_ = static_cast<uint32_t>(seed);
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
    if ((x_ | y_ | z_ | w_) == 0) {
        w_ = 1;
    }
}

uint32_t Random::next() {
    const uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int Random::range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

float Random::value() { return static_cast<float>(next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
