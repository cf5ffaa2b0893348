#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// A piece of sound held in memory: 32-bit float samples, mono or stereo, interleaved
/// (left, right, left, ...) when stereo. Clips are immutable once shared; voices hold them
/// through std::shared_ptr<const AudioClip>, so a clip lives as long as anything plays it.
struct AudioClip {
    /// The rate the game generates its sounds at and the mixer outputs at.
    static constexpr int kDefaultSampleRate = 44100;

    std::string name;
    int sampleRate = kDefaultSampleRate;
    int channels = 1;  ///< 1 (mono) or 2 (stereo)
    std::vector<float> samples;

    /// Number of sample frames (one sample per channel each); 0 for an unusable clip.
    std::size_t frames() const;

    /// Duration at pitch 1.
    double lengthSeconds() const;

    /// Empty when the clip can be played; otherwise a message naming the clip and what is
    /// wrong with it (unsupported channel count, bad sample rate, ragged sample data).
    std::string problem() const;
};

}  // namespace engine
