/*
 * Synthesises struck, gliding and noise-based sounds that recipes can layer or use alone. The
 * oscillator and noise sounds go through renderMono, whose in-order calls let each lambda keep its
 * oscillator, filter and counter state in captured locals, while bell sums its partials straight
 * into the buffer. Generators live only for one call, so no sound leaves state behind for the
 * next.
 */
#include "game/audio/synth/Tones.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/Envelope.h"
#include "game/audio/synth/Filter.h"
#include "game/audio/synth/Noise.h"

namespace game::synth {

Signal bell(float hz, float decay, float brightness, double seconds) {
    // Partial ratios of a struck bar, with amplitude and relative decay.
    constexpr int kPartials = 5;
    constexpr float kRatios[kPartials] = {1.0f, 2.76f, 5.40f, 8.93f, 2.0f};
    constexpr float kLevels[kPartials] = {1.0f, 0.5f, 0.25f, 0.12f, 0.3f};
    constexpr float kDecays[kPartials] = {1.0f, 0.45f, 0.25f, 0.15f, 0.7f};
    const float rate = static_cast<float>(kSampleRate);
    // Rings until the fundamental, the slowest partial, is inaudible.
    const double ring = std::min(seconds, static_cast<double>(decay) * 5.8 + 0.002);
    // May be shorter than asked: decay 0.1 with seconds 0.6 gives a ring of 0.582 s, or 25666
    // frames.
    Signal out = Signal::mono(framesFor(ring));
    const float attack = 1.0f / (0.001f * rate);
    for (int i = 0; i < kPartials; ++i) {
        const float partialHz = hz * kRatios[i];
        // Partials near or above half the sample rate would alias. At 6272 Hz the 2.76 partial
        // (17311 Hz) stays and the 5.40 one is skipped. The limit also keeps step below 1, so one
        // subtraction is enough to wrap the phase.
        if (partialHz > 18000.0f) {
            continue;
        }
        float level = i == 0 ? kLevels[i] : kLevels[i] * brightness;
        const float fade = std::exp(-1.0f / (decay * kDecays[i] * rate));
        const float step = partialHz / rate;
        float phase = 0.1f * static_cast<float>(i);
        for (std::size_t frame = 0; frame < out.frames() && level > 1e-4f; ++frame) {
            const float onset = std::min(1.0f, static_cast<float>(frame) * attack);
            out.left[frame] += level * onset * sineOfPhase(phase);
            phase += step;
            if (phase >= 1.0f) {
                phase -= 1.0f;
            }
            level *= fade;
        }
    }
    return out;
}

Signal glide(Wave wave, float fromHz, float toHz, float glideTime, float decay, double seconds) {
    Oscillator oscillator(wave);
    return renderMono(seconds, [&](float t) {
        const float hz = toHz + (fromHz - toHz) * fall(t, glideTime);
        return oscillator.next(hz) * fall(t, decay) * rise(t, 0.0f, 0.001f);
    });
}

Signal whoosh(float fromHz, float toHz, float q, float attack, float decay, double seconds,
              std::uint32_t seed) {
    Noise noise(seed);
    StateVariableFilter filter(fromHz, q);
    const float length = static_cast<float>(seconds);
    int counter = 0;
    return renderMono(seconds, [&](float t) {
        if (counter++ % 16 == 0) {
            // Equal times give equal pitch ratios: from 1200 to 300 Hz the centre is at 600
            // halfway. Both frequencies must be above zero.
            filter.set(fromHz * std::pow(toHz / fromHz, t / length), q);
        }
        const float shape = t < attack ? rise(t, 0.0f, attack) : fall(t - attack, decay);
        return filter.bandpass(noise.next()) * shape;
    });
}

Signal crack(float hz, float ring, std::uint32_t seed) {
    Noise noise(seed);
    StateVariableFilter resonator(hz, 6.0f);
    StateVariableFilter air(hz * 1.5f, 0.7f);
    return renderMono(ring * 6.0f + 0.004f, [&](float t) {
        // Drawn once per sample, so the resonator and the high pass hear the same burst.
        const float burst = noise.next() * fall(t, 0.0012f);
        const float ringing = 2.5f * resonator.bandpass(burst) * fall(t, ring);
        return ringing + 0.8f * air.highpass(burst);
    });
}

}  // namespace game::synth
