#include "game/audio/synth/Envelope.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/Signal.h"

namespace game::synth {

namespace {

float factorFor(float seconds) {
    const float frames = std::max(seconds, 0.0005f) * static_cast<float>(kSampleRate);
    return std::exp(-1.0f / frames);
}

}  // namespace

Envelope::Envelope(const EnvelopeShape& shape, std::size_t gateFrames)
    : shape_(shape),
      gateFrames_(gateFrames),
      attackStep_(1.0f / std::max(1.0f, shape.attack * static_cast<float>(kSampleRate))),
      decayFactor_(factorFor(shape.decay)),
      releaseFactor_(factorFor(shape.release)) {}

std::size_t Envelope::lengthFrames(const EnvelopeShape& shape, std::size_t gateFrames) {
    // The release starts from at most full level and falls by e every `release` seconds; a shape
    // without sustain may end sooner.
    const double releaseFrames =
        std::max(shape.release, 0.0005f) * kSampleRate * std::log(1.0 / Envelope::kSilence);
    return gateFrames + static_cast<std::size_t>(std::ceil(releaseFrames)) + 1;
}

}  // namespace game::synth
