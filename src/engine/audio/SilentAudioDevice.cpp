#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {
// Render in blocks so a long pump does not need a buffer as long as itself.
constexpr int kBlockFrames = 1024;
}  // namespace

SilentAudioDevice::SilentAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

bool SilentAudioDevice::open() {
    open_ = true;
    return true;
}

void SilentAudioDevice::close() {
    open_ = false;
}

void SilentAudioDevice::pump(int frames) {
    scratch_.resize(static_cast<std::size_t>(kBlockFrames) * AudioMixer::kOutputChannels);
    while (frames > 0) {
        const int block = std::min(frames, kBlockFrames);
        mixer_.render(scratch_.data(), block);
        frames -= block;
    }
}

int SilentAudioDevice::framesFor(double seconds) {
    if (!(seconds > 0.0)) {
        return 0;
    }
    return static_cast<int>(std::lround(seconds * AudioMixer::kOutputSampleRate));
}

}  // namespace engine
