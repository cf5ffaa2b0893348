#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine::testing {

using ClipPtr = std::shared_ptr<const AudioClip>;

/// A mono clip holding `value` in every frame.
inline ClipPtr constantClip(float value, int frames,
                            int sampleRate = AudioClip::kDefaultSampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->sampleRate = sampleRate;
    clip->samples.assign(static_cast<std::size_t>(frames), value);
    return clip;
}

/// A mono clip whose frame i holds i * step, so the output tells which frame was read.
/// Kept below the limiter's knee for the lengths the tests use.
inline constexpr float kRampStep = 0.001f;
inline ClipPtr rampClip(int frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    for (int i = 0; i < frames; ++i) {
        clip->samples.push_back(static_cast<float>(i) * kRampStep);
    }
    return clip;
}

inline float rampAt(double frame) {
    return static_cast<float>(frame) * kRampStep;
}

/// Renders `frames` frames and returns the interleaved stereo block.
inline std::vector<float> renderBlock(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 123.0f);  // must be overwritten
    mixer.render(out.data(), frames);
    return out;
}

/// Renders one frame at a time until `voice` ends; returns how many frames it played,
/// or -1 if it was still playing after `limit` frames.
inline int framesUntilEnd(AudioMixer& mixer, VoiceId voice, int limit) {
    float frame[2];
    for (int played = 1; played <= limit; ++played) {
        mixer.render(frame, 1);
        if (!mixer.isPlaying(voice)) {
            return played;
        }
    }
    return -1;
}

}  // namespace engine::testing
