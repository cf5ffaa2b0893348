#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

/// The headless back end: no sound device and no thread. Nothing renders unless pump() is
/// called, so voices advance only when, and exactly as far as, the game asks.
class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(AudioMixer& mixer);

    /// Always succeeds.
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    const std::string& lastError() const override { return error_; }

    /// Moves every voice on by `frames` stereo frames, as real output would, without mixing
    /// anything. Works whether or not the device is open.
    void pump(int frames);

    /// Frames of output that `seconds` of play take, rounded to the nearest frame.
    static int framesFor(double seconds);

private:
    AudioMixer& mixer_;
    std::string error_;
    bool open_ = false;
};

}  // namespace engine
