#include "engine/audio/SilentAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

SilentAudioDevice::SilentAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

bool SilentAudioDevice::open() {
    open_ = true;
    return true;
}

void SilentAudioDevice::close() {
    open_ = false;
}

void SilentAudioDevice::pump(int frames) {
    // Nobody hears this output, so nothing is mixed: the voices only move on.
    mixer_.advance(frames);
}

int SilentAudioDevice::framesFor(double seconds) {
    if (!(seconds > 0.0)) {
        return 0;
    }
    return static_cast<int>(std::lround(seconds * AudioMixer::kOutputSampleRate));
}

}  // namespace engine
