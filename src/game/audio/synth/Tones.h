#pragma once

#include <cstdint>

#include "game/audio/synth/Oscillator.h"
#include "game/audio/synth/Signal.h"

namespace game::synth {

/// Renders `seconds` of mono sound, calling `voice(t)` for each sample in order (t in seconds),
/// so a voice may keep state between calls.
template <typename Voice>
Signal renderMono(double seconds, Voice&& voice) {
    Signal signal = Signal::mono(framesFor(seconds));
    for (std::size_t i = 0; i < signal.frames(); ++i) {
        signal.left[i] = voice(static_cast<float>(i) / static_cast<float>(kSampleRate));
    }
    return signal;
}

/// A struck bar or bell at `hz`: a few inharmonic partials, the higher ones dying sooner;
/// `decay` is the time constant of the fundamental, `brightness` (0 to 1) the partials' share.
Signal bell(float hz, float decay, float brightness, double seconds);

/// A tone of `wave` gliding from `fromHz` towards `toHz` (time constant `glide`), decaying with
/// time constant `decay` after a 1 ms attack.
Signal glide(Wave wave, float fromHz, float toHz, float glideTime, float decay, double seconds);

/// Noise through a band pass whose centre moves from `fromHz` to `toHz` over the sound
/// (exponentially), swelling over `attack` seconds then falling with time constant `decay`.
Signal whoosh(float fromHz, float toHz, float q, float attack, float decay, double seconds,
              std::uint32_t seed);

/// A bright crack: a burst of noise ringing a resonator at `hz` for about `ring` seconds.
Signal crack(float hz, float ring, std::uint32_t seed);

}  // namespace game::synth
