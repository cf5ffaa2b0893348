/*
 * Fills four 32-bit words of state from a seed and turns each step's output into bounded integers
 * and floats, so the order of calls decides the results.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::setSeed(int seed) {
    // The four words come from splitmix64 steps, so that neighbouring seeds (the game seeds from
    // the millisecond of the clock) start unrelated sequences.
    uint64_t state = static_cast<uint32_t>(seed);
    auto mix = [&state] {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    const uint64_t first = mix();
    const uint64_t second = mix();
    x_ = static_cast<uint32_t>(first);
    y_ = static_cast<uint32_t>(first >> 32);
    z_ = static_cast<uint32_t>(second);
    w_ = static_cast<uint32_t>(second >> 32);
    // An all-zero state would yield zeros forever, since the step only shifts and XORs the words.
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
    // Worked out in 64 bits, as the distance can exceed an int; for range(3, 7) the span is 4 and
    // a draw of 10 gives 3 + 2 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

float Random::value() {
    return static_cast<float>(next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine
