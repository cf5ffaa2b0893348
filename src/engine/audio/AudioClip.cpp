/*
 * Derives a clip's frame count and length and words what makes it unplayable. The measures return
 * 0 for a bad channel count or sample rate, so they can be called before problem().
 */
#include "engine/audio/AudioClip.h"

namespace engine {

std::size_t AudioClip::frames() const {
    if (channels != 1 && channels != 2) {
        return 0;
    }
    return samples.size() / static_cast<std::size_t>(channels);
}

double AudioClip::lengthSeconds() const {
    if (sampleRate <= 0) {
        return 0.0;
    }
    // 88200 stereo samples are 44100 frames, which last 1 second at a rate of 44100.
    return static_cast<double>(frames()) / sampleRate;
}

std::string AudioClip::problem() const {
    const auto label = [this] { return "audio clip '" + name + "'"; };
    if (channels != 1 && channels != 2) {
        return label() + " has " + std::to_string(channels) +
               " channels; only mono (1) and stereo (2) are supported";
    }
    if (sampleRate <= 0) {
        return label() + " has sample rate " + std::to_string(sampleRate) + "; it must be positive";
    }
    // Only stereo can fail here, since any count divides by 1.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        return label() + " is stereo but holds an odd number of samples (" +
               std::to_string(samples.size()) + ")";
    }
    return {};
}

}  // namespace engine
