/*
 * Turns a cutoff in hertz into the coefficients that the per-sample code in the header runs on.
 * Setting them leaves the filter memory alone, so a cutoff can move in the middle of a sound.
 */
#include "game/audio/synth/Filter.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/Signal.h"

namespace game::synth {

StateVariableFilter::StateVariableFilter(float cutoffHz, float q) {
    set(cutoffHz, q);
}

void StateVariableFilter::set(float cutoffHz, float q) {
    // tan() grows without bound towards half the sample rate, so the cutoff stops at 0.45 of it.
    const float cutoff = std::clamp(cutoffHz, 10.0f, 0.45f * static_cast<float>(kSampleRate));
    const float g = std::tan(3.14159265f * cutoff / static_cast<float>(kSampleRate));
    k_ = 1.0f / std::max(q, 0.5f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

OnePole::OnePole(float cutoffHz) {
    set(cutoffHz);
}

void OnePole::set(float cutoffHz) {
    const float cutoff = std::clamp(cutoffHz, 1.0f, 0.45f * static_cast<float>(kSampleRate));
    coefficient_ = 1.0f - std::exp(-2.0f * 3.14159265f * cutoff / static_cast<float>(kSampleRate));
}

}  // namespace game::synth
