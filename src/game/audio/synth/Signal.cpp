#include "game/audio/synth/OptimizeAlways.h"  // first: it sets how the rest compiles

#include "game/audio/synth/Signal.h"

#include <algorithm>
#include <cmath>

namespace game::synth {

std::size_t framesFor(double seconds) {
    if (!(seconds > 0.0)) {
        return 0;
    }
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

Signal Signal::mono(std::size_t frames) {
    Signal signal;
    signal.left.assign(frames, 0.0f);
    return signal;
}

Signal Signal::stereo(std::size_t frames) {
    Signal signal;
    signal.stereoChannels = true;
    signal.left.assign(frames, 0.0f);
    signal.right.assign(frames, 0.0f);
    return signal;
}

void Signal::makeStereo() {
    if (!stereoChannels) {
        stereoChannels = true;
        right = left;
    }
}

void addInto(std::vector<float>& target, const std::vector<float>& source, std::size_t at,
             float gain) {
    if (at >= target.size()) {
        return;
    }
    const std::size_t count = std::min(source.size(), target.size() - at);
    float* out = target.data() + at;
    const float* in = source.data();
    for (std::size_t i = 0; i < count; ++i) {
        out[i] += gain * in[i];
    }
}

void addWrapped(std::vector<float>& target, const std::vector<float>& source, std::size_t at,
                float gain) {
    const std::size_t length = target.size();
    if (length == 0) {
        return;
    }
    std::size_t done = 0;
    std::size_t position = at % length;
    while (done < source.size()) {
        const std::size_t count = std::min(source.size() - done, length - position);
        float* out = target.data() + position;
        const float* in = source.data() + done;
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += gain * in[i];
        }
        done += count;
        position = 0;
    }
}

void place(Signal& target, const Signal& source, std::size_t at, float gain, float pan, bool wrap) {
    target.makeStereo();
    const auto add = wrap ? addWrapped : addInto;
    if (source.isStereo()) {
        const float leftGain = gain * std::min(1.0f, 1.0f - pan);
        const float rightGain = gain * std::min(1.0f, 1.0f + pan);
        add(target.left, source.left, at, leftGain);
        add(target.right, source.right, at, rightGain);
        return;
    }
    // Equal power, normalised so that the centre keeps unit gain on each side.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    add(target.left, source.left, at, gain * std::cos(angle) * 1.41421356f);
    add(target.right, source.left, at, gain * std::sin(angle) * 1.41421356f);
}

void mixInto(Signal& target, const Signal& source, std::size_t at, float gain) {
    const std::size_t needed = at + source.frames();
    if (source.isStereo()) {
        target.makeStereo();
    }
    if (target.frames() < needed) {
        target.left.resize(needed, 0.0f);
        if (target.isStereo()) {
            target.right.resize(needed, 0.0f);
        }
    }
    addInto(target.left, source.left, at, gain);
    if (target.isStereo()) {
        addInto(target.right, source.isStereo() ? source.right : source.left, at, gain);
    }
}

}  // namespace game::synth
