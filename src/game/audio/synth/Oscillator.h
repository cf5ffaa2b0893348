#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "game/audio/synth/Signal.h"

namespace game::synth {

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

namespace detail {
constexpr int kSineTableSize = 4096;

// sin(2π·i / kSineTableSize) worked out by the compiler (a Taylor series after folding into
// [-π/2, π/2], good to double precision).
constexpr std::array<float, kSineTableSize + 1> makeSineTable() {
    std::array<float, kSineTableSize + 1> table{};
    constexpr double kPi = 3.14159265358979323846;
    for (int i = 0; i <= kSineTableSize; ++i) {
        double x = 2.0 * kPi * i / kSineTableSize;  // [0, 2π]
        if (x > kPi) {
            x -= 2.0 * kPi;  // [-π, π]
        }
        if (x > kPi / 2) {
            x = kPi - x;
        } else if (x < -kPi / 2) {
            x = -kPi - x;
        }
        double term = x;
        double sum = x;
        for (int n = 1; n < 12; ++n) {
            term *= -x * x / ((2 * n) * (2 * n + 1));
            sum += term;
        }
        table[static_cast<std::size_t>(i)] = static_cast<float>(sum);
    }
    return table;
}

/// One period of a sine, with the first value repeated at the end.
inline constexpr std::array<float, kSineTableSize + 1> kSineTable = makeSineTable();

// The polyBLEP correction around a wave's step at phase 0.
inline float blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace detail

/// sin(2π·phase) from a table; `phase` may be any finite value, only its fraction counts.
inline float sineOfPhase(float phase) {
    const auto& table = detail::kSineTable;
    // Truncation instead of std::floor, which is a library call on plain x86-64.
    float fraction = phase - static_cast<float>(static_cast<int>(phase));
    if (fraction < 0.0f) {
        fraction += 1.0f;
    }
    const float position = fraction * static_cast<float>(detail::kSineTableSize);
    const int index = static_cast<int>(position);
    const float mix = position - static_cast<float>(index);
    const float a = table[static_cast<std::size_t>(index)];
    const float b = table[static_cast<std::size_t>(index + 1)];
    return a + (b - a) * mix;
}

/// Frequency of a MIDI note number (69 is A4 at 440 Hz); fractional notes bend between.
float noteHz(float midiNote);

/// Frequency `hz` moved by `cents` (hundredths of a semitone).
float detuned(float hz, float cents);

/// A band-limited oscillator (saw and square edges smoothed by polyBLEP so high notes do not
/// alias harshly). Frequency may change every sample, which gives sweeps and vibrato.
class Oscillator {
public:
    explicit Oscillator(Wave wave, float phase = 0.0f, float pulseWidth = 0.25f);

    /// The next sample, in [-1, 1] (a little beyond at saw and square edges), advancing the
    /// phase by one sample at `hz`.
    float next(float hz) {
        const float dt = std::min(std::fabs(hz) / static_cast<float>(kSampleRate), 0.45f);
        const float t = phase_;
        float value = 0.0f;
        switch (wave_) {
            case Wave::Sine:
                value = sineOfPhase(t);
                break;
            case Wave::Triangle:
                value = 1.0f - 4.0f * std::fabs(t - 0.5f);
                break;
            case Wave::Saw:
                value = 2.0f * t - 1.0f - detail::blep(t, dt);
                break;
            case Wave::Square:
            case Wave::Pulse: {
                const float width = wave_ == Wave::Square ? 0.5f : pulseWidth_;
                float shifted = t + 1.0f - width;
                if (shifted >= 1.0f) {
                    shifted -= 1.0f;
                }
                value =
                    (t < width ? 1.0f : -1.0f) + detail::blep(t, dt) - detail::blep(shifted, dt);
                break;
            }
        }
        phase_ += dt;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f;
        }
        return value;
    }

    /// Adds the next `count` samples at a steady `hz` to `out`: the same as calling next()
    /// `count` times, in a tighter loop.
    void addTo(float* out, int count, float hz) {
        switch (wave_) {
            case Wave::Sine:
                addLoop(out, count, hz, [](float t, float) { return sineOfPhase(t); });
                break;
            case Wave::Triangle:
                addLoop(out, count, hz,
                        [](float t, float) { return 1.0f - 4.0f * std::fabs(t - 0.5f); });
                break;
            case Wave::Saw:
                addLoop(out, count, hz,
                        [](float t, float dt) { return 2.0f * t - 1.0f - detail::blep(t, dt); });
                break;
            case Wave::Square:
            case Wave::Pulse: {
                const float width = wave_ == Wave::Square ? 0.5f : pulseWidth_;
                addLoop(out, count, hz, [width](float t, float dt) {
                    float shifted = t + 1.0f - width;
                    if (shifted >= 1.0f) {
                        shifted -= 1.0f;
                    }
                    return (t < width ? 1.0f : -1.0f) + detail::blep(t, dt) -
                           detail::blep(shifted, dt);
                });
                break;
            }
        }
    }

private:
    template <typename Shape>
    void addLoop(float* out, int count, float hz, Shape shape) {
        const float dt = std::min(std::fabs(hz) / static_cast<float>(kSampleRate), 0.45f);
        float phase = phase_;
        for (int i = 0; i < count; ++i) {
            out[i] += shape(phase, dt);
            phase += dt;
            if (phase >= 1.0f) {
                phase -= 1.0f;
            }
        }
        phase_ = phase;
    }

    Wave wave_;
    float phase_;
    float pulseWidth_;
};

}  // namespace game::synth
