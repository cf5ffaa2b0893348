#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/audio/synth/Signal.h"

namespace game::synth {

/// Attack, decay, sustain, release: times in seconds (decay and release are the time constants
/// of exponential falls), sustain a level from 0 to 1.
struct EnvelopeShape {
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.7f;
    float release = 0.1f;
};

/// Steps an ADSR shape one sample at a time. The key is held for `gateFrames`, then released.
class Envelope {
public:
    Envelope(const EnvelopeShape& shape, std::size_t gateFrames);

    float next() {
        if (finished_) {
            return 0.0f;
        }
        if (frame_ < gateFrames_) {
            if (attacking_) {
                level_ += attackStep_;
                if (level_ >= 1.0f) {
                    level_ = 1.0f;
                    attacking_ = false;
                }
            } else {
                level_ = shape_.sustain + (level_ - shape_.sustain) * decayFactor_;
                // A shape that decays to nothing is over once it is inaudible, key held or not.
                if (shape_.sustain < kSilence && level_ < kSilence) {
                    finish();
                }
            }
        } else {
            level_ *= releaseFactor_;
            if (level_ < kSilence) {
                finish();
            }
        }
        ++frame_;
        return level_;
    }

    /// True once the sound has fallen below audibility (-50 dB): in the release, or in the decay
    /// of a shape without sustain.
    bool finished() const { return finished_; }

    /// Frames from the start until the release falls below audibility, at most.
    static std::size_t lengthFrames(const EnvelopeShape& shape, std::size_t gateFrames);

    /// -50 dB: gone under any mix.
    static constexpr float kSilence = 0.003f;

private:
    void finish() {
        finished_ = true;
        level_ = 0.0f;
    }

    EnvelopeShape shape_;
    std::size_t gateFrames_;
    std::size_t frame_ = 0;
    float level_ = 0.0f;
    float attackStep_;
    float decayFactor_;
    float releaseFactor_;
    bool attacking_ = true;
    bool finished_ = false;
};

/// e^x for x <= 0 to about five significant digits, much cheaper than std::exp: the shapes of
/// the effects call it for every sample.
inline float fastExp(float x) {
    if (x < -80.0f) {
        return 0.0f;
    }
    const float y = x * 1.44269504f;                                 // log2(e)
    float whole = static_cast<float>(static_cast<std::int32_t>(y));  // floor, for y <= 0
    if (whole > y) {
        whole -= 1.0f;
    }
    const float f = y - whole;
    // 2^f on [0, 1), a fifth-order fit.
    const float p =
        1.0f +
        f * (0.693147f + f * (0.240227f + f * (0.0555036f + f * (0.00967841f + f * 0.00131817f))));
    std::int32_t bits = 0;
    std::memcpy(&bits, &p, sizeof bits);
    bits += static_cast<std::int32_t>(whole) * (1 << 23);
    float result = 0.0f;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

/// exp(-t / tau) from t = 0, one sample a call: the curve of fall() for the price of a multiply.
class Decay {
public:
    explicit Decay(float tau)
        : factor_(fastExp(-1.0f / (std::max(tau, 1e-5f) * static_cast<float>(kSampleRate)))) {}

    float next() {
        const float value = value_;
        value_ *= factor_;
        return value;
    }

private:
    float value_ = 1.0f;
    float factor_;
};

/// exp(-t / tau) (1 before t = 0), for one-off shapes in the effect recipes.
inline float fall(float t, float tau) {
    return t <= 0.0f ? 1.0f : fastExp(-t / tau);
}

/// 0 before `start`, rising linearly to 1 at `end`, 1 after.
inline float rise(float t, float start, float end) {
    if (t <= start) {
        return 0.0f;
    }
    if (t >= end) {
        return 1.0f;
    }
    return (t - start) / (end - start);
}

}  // namespace game::synth
