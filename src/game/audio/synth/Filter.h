#pragma once

#include <algorithm>

namespace game::synth {

/// State-variable filter (trapezoidal form): stable while its cutoff moves every sample, so it
/// serves both fixed tone shaping and sweeps. Gives low, band and high pass at once.
class StateVariableFilter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    StateVariableFilter(float cutoffHz = 1000.0f, float q = 0.707f);

    /// Cutoff is clamped to the audible range below Nyquist; q above 0.5 (higher rings more).
    void set(float cutoffHz, float q);
    Output process(float input) {
        const float v3 = input - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, input - k_ * v1 - v2};
    }

    float lowpass(float input) { return process(input).low; }
    /// Low-passes `count` samples from `in` to `out` (which may be the same), keeping the
    /// filter's memory in registers rather than in the object while it runs.
    void lowpass(const float* in, float* out, int count) {
        float ic1 = ic1_;
        float ic2 = ic2_;
        for (int i = 0; i < count; ++i) {
            const float v3 = in[i] - ic2;
            const float v1 = a1_ * ic1 + a2_ * v3;
            const float v2 = ic2 + a2_ * ic1 + a3_ * v3;
            ic1 = 2.0f * v1 - ic1;
            ic2 = 2.0f * v2 - ic2;
            out[i] = v2;
        }
        ic1_ = ic1;
        ic2_ = ic2;
    }
    float bandpass(float input) { return process(input).band; }
    float highpass(float input) { return process(input).high; }

private:
    float k_ = 1.4f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float a3_ = 0.0f;
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
};

/// A gentle 6 dB per octave filter, also used to take DC off a finished sound.
class OnePole {
public:
    explicit OnePole(float cutoffHz = 1000.0f);
    void set(float cutoffHz);
    float lowpass(float input) {
        state_ += coefficient_ * (input - state_);
        return state_;
    }
    float highpass(float input) { return input - lowpass(input); }

private:
    float coefficient_ = 0.0f;
    float state_ = 0.0f;
};

/// A smooth saturation: about linear near 0, bends towards ±1 (exactly ±1 beyond ±3).
inline float saturate(float x) {
    const float clamped = std::clamp(x, -3.0f, 3.0f);
    const float squared = clamped * clamped;
    return clamped * (27.0f + squared) / (27.0f + 9.0f * squared);
}

}  // namespace game::synth
