#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// Plays the mix in the browser through the page's Web Audio context: 44100 Hz, stereo. The page
/// asks for blocks of the mix on the game's own thread, between frames. Browsers keep a new
/// context silent until the player first touches, clicks or presses a key on the page; the
/// device resumes it then by itself.
class WebAudioDevice final : public AudioDevice {
public:
    explicit WebAudioDevice(AudioMixer& mixer);
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    const std::string& lastError() const override { return error_; }

    /// Called by the page for `frames` more stereo frames; returns where they were written
    /// (interleaved), valid until the next call.
    const float* fill(int frames);

private:
    AudioMixer& mixer_;
    std::vector<float> block_;
    std::string error_;
    bool open_ = false;
};

}  // namespace engine
