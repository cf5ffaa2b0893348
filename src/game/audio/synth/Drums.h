#pragma once

#include <cstdint>

#include "game/audio/synth/Signal.h"

namespace game::synth {

/// One-shot percussion, each a mono hit at full strength; callers scale and place them.

/// A sine falling from `startHz` to `endHz` (pitch time constant `sweep`), decaying with time
/// constant `decay`, with a short noise click of `click` level at its start.
Signal kick(float startHz, float endHz, float sweep, float decay, float click);

/// Band-limited noise (`brightnessHz` centre) over a body tone at `toneHz`; `decay` is the time
/// constant of the noise, `snappy` (0 to 1) the share of noise.
Signal snare(float toneHz, float brightnessHz, float decay, float snappy, std::uint32_t seed);

/// A metallic hi-hat: six square partials at inharmonic ratios plus noise, high passed.
/// `decay` short for closed, longer for open.
Signal hat(float decay, std::uint32_t seed);

/// A hand clap: a few quick noise bursts, then a short tail.
Signal clap(float decay, std::uint32_t seed);

/// A tom or timpani: a tone with a small pitch fall and a little skin noise.
Signal tom(float hz, float decay, std::uint32_t seed);

/// A shaker: band-passed noise with a soft attack.
Signal shaker(float length, std::uint32_t seed);

/// A crash cymbal: metallic partials and bright noise with a long fall.
Signal cymbal(float decay, std::uint32_t seed);

/// A wooden tick (clock, rim, woodblock): a resonant filtered click at `hz`.
Signal woodTick(float hz, float decay, std::uint32_t seed);

}  // namespace game::synth
