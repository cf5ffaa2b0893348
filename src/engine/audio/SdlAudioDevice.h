#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// Plays the mix on the default SDL audio output: 44100 Hz, stereo, 32-bit float. SDL calls
/// AudioMixer::render from its own audio thread. The device starts SDL's audio subsystem
/// itself and shuts it down again on close(); the environment variable SDL_AUDIODRIVER
/// picks the driver as usual ("dummy" gives a device with no sound card).
class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(AudioMixer& mixer);
    /// Closes the device.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open() override;
    /// Opens the output like open() but keeps it quiet until resume(): the mixer is not called
    /// before then. May run on another thread than the game's.
    bool openPaused();
    /// Starts pulling the mix from an open device.
    void resume();
    void close() override;
    bool isOpen() const override { return device_ != 0; }
    const std::string& lastError() const override { return error_; }

private:
    static void fill(void* self, std::uint8_t* stream, int bytes);

    AudioMixer& mixer_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while closed
    std::string error_;
};

}  // namespace engine
