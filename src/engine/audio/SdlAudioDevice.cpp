#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {
// About 23 ms per block: short enough for snappy effects, long enough not to starve.
constexpr Uint16 kBlockFrames = 1024;
}  // namespace

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open() {
    if (!openPaused()) {
        return false;
    }
    resume();
    return true;
}

void SdlAudioDevice::resume() {
    if (isOpen()) {
        SDL_PauseAudioDevice(device_, 0);
    }
}

bool SdlAudioDevice::openPaused() {
    if (isOpen()) {
        return true;
    }
    error_.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("audio output unavailable: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kOutputSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::kOutputChannels;
    wanted.samples = kBlockFrames;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware wants, so the callback
    // always receives the format the mixer writes.
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        error_ = std::string("could not open the audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = device;
    return true;
}

void SdlAudioDevice::close() {
    if (!isOpen()) {
        return;
    }
    // Waits for a running callback to finish, so the mixer is safe to destroy afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fill(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kOutputChannels);
    device->mixer_.render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
