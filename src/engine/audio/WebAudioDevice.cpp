/*
 * Feeds the mixer's output to the page's Web Audio script: opening passes the script this object's
 * address, and td_web_audio_fill takes such an address back and returns a freshly rendered block.
 */
#include "engine/audio/WebAudioDevice.h"

#include <emscripten.h>

#include "engine/audio/AudioMixer.h"

// In WebAudioDevice.js.
extern "C" int td_web_audio_start(void* device, int sampleRate, int blockFrames);
extern "C" void td_web_audio_stop();

namespace {

// About 46 ms per block: the page's audio callback runs on the game's thread, between frames.
constexpr int kBlockFrames = 2048;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* td_web_audio_fill(void* device, int frames) {
    return static_cast<engine::WebAudioDevice*>(device)->fill(frames);
}

namespace engine {

WebAudioDevice::WebAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

WebAudioDevice::~WebAudioDevice() {
    close();
}

bool WebAudioDevice::open() {
    if (open_) {
        return true;
    }
    error_.clear();
    if (td_web_audio_start(this, AudioMixer::kOutputSampleRate, kBlockFrames) == 0) {
        error_ = "this browser has no Web Audio";
        return false;
    }
    // Set only after the script has started, so close() after a failed open never calls stop.
    open_ = true;
    return true;
}

void WebAudioDevice::close() {
    if (open_) {
        td_web_audio_stop();
        open_ = false;
    }
}

const float* WebAudioDevice::fill(int frames) {
    // Resizing can move the buffer, which is why an earlier pointer goes stale; 2048 stereo frames
    // take 4096 floats.
    block_.assign(static_cast<size_t>(frames) * AudioMixer::kOutputChannels, 0.0f);
    mixer_.render(block_.data(), frames);
    return block_.data();
}

}  // namespace engine
