/*
 * Creates sound buffers and mixes one into another with gain, pan and optional wrapping. A mono
 * sound uses the left channel alone; once a sound is stereo, both channels are written. place()
 * and placeStretched() keep the target's length and cut off or wrap what runs past its end, while
 * mixInto() grows the target first. placeStretched() also raises a source to a higher rate by
 * drawing straight lines between its samples.
 */
#include "game/audio/synth/Signal.h"

#include <algorithm>
#include <cmath>

namespace game::synth {

std::size_t framesFor(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, gives 0 frames as well and
    // never reaches llround.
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
    // Only the first call copies. Without the test a later call would overwrite the right channel
    // with the left.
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
    // The check above keeps this subtraction from wrapping below zero. With a target of 10
    // samples, a source of 6 and a start at 7, three samples are added and three dropped.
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
    // With a target of 10, a source of 6 and a start at 27, the first round adds 3 samples from
    // position 7 and the second adds the other 3 from 0. A source longer than the target goes
    // round again and piles up on itself.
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
        // Panning a stereo source only turns down the far side: at 0.25 the left gets 0.75 of the
        // gain and the right all of it. Pan is expected in [-1, 1], as this branch does not clamp
        // it.
        const float leftGain = gain * std::min(1.0f, 1.0f - pan);
        const float rightGain = gain * std::min(1.0f, 1.0f + pan);
        add(target.left, source.left, at, leftGain);
        add(target.right, source.right, at, rightGain);
        return;
    }
    // Equal power, normalised so that the centre keeps unit gain on each side.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // At the centre the angle is a quarter of pi, so both factors are 0.7071 * 1.4142 = 1. Fully
    // to one side, that side gets 1.4142 and the other 0.
    add(target.left, source.left, at, gain * std::cos(angle) * 1.41421356f);
    add(target.right, source.left, at, gain * std::sin(angle) * 1.41421356f);
}

namespace {

// Adds `source` stretched `factor` times into `target` from `at`, wrapping round or cutting off.
void addStretched(std::vector<float>& target, const std::vector<float>& source, int factor,
                  std::size_t at, float gain, bool wrap) {
    const std::size_t length = target.size();
    const std::size_t count = source.size();
    // An empty target would make the modulo below divide by zero, and an empty source would make
    // count - 1 - i wrap round.
    if (length == 0 || count == 0 || (!wrap && at >= length)) {
        return;
    }
    const std::size_t stretch = static_cast<std::size_t>(factor);
    const float step = 1.0f / static_cast<float>(factor);
    const float* in = source.data();
    std::size_t position = wrap ? at % length : at;
    std::size_t i = 0;
    // With a target of 10, factor 4 and 3 samples from position 0, two whole groups fill 0 to 7.
    // The last group then writes 8 and 9, and either stops there or goes on at 0 and 1.
    while (i < count) {
        // Whole groups that fit before the end of the target, and have a next sample to lean to.
        const std::size_t fit = std::min((length - position) / stretch, count - 1 - i);
        float* out = target.data() + position;
        // The branches for 2 and 4 are the general one below with its fractions written out. All
        // three must give the same line: from 1 to 2 at factor 4 that is 1, 1.25, 1.5 and 1.75.
        if (factor == 2) {
            for (std::size_t j = 0; j < fit; ++j) {
                const float a = in[i + j];
                const float b = in[i + j + 1];
                out[2 * j] += gain * a;
                out[2 * j + 1] += gain * 0.5f * (a + b);
            }
        } else if (factor == 4) {
            for (std::size_t j = 0; j < fit; ++j) {
                const float a = gain * in[i + j];
                const float slope = gain * in[i + j + 1] - a;
                out[4 * j] += a;
                out[4 * j + 1] += a + 0.25f * slope;
                out[4 * j + 2] += a + 0.5f * slope;
                out[4 * j + 3] += a + 0.75f * slope;
            }
        } else {
            for (std::size_t j = 0; j < fit; ++j) {
                const float a = gain * in[i + j];
                const float slope = gain * in[i + j + 1] - a;
                for (std::size_t k = 0; k < stretch; ++k) {
                    out[j * stretch + k] += a + slope * step * static_cast<float>(k);
                }
            }
        }
        // The limit on fit leaves i at the last sample or before it, so in[i] below stays in
        // range.
        i += fit;
        position += fit * stretch;
        // One group sample by sample: the last one, or one that runs over the end.
        const float a = gain * in[i];
        // The last sample has no successor and slopes to silence: 0.8 at factor 4 gives 0.8, 0.6,
        // 0.4 and 0.2 instead of stopping abruptly.
        const float slope = (i + 1 < count ? gain * in[i + 1] : 0.0f) - a;
        for (std::size_t k = 0; k < stretch; ++k) {
            if (position == length) {
                if (!wrap) {
                    return;
                }
                position = 0;
            }
            target[position++] += a + slope * step * static_cast<float>(k);
        }
        ++i;
        // Puts the position back inside the target, so the next round can take whole groups again.
        if (position == length) {
            if (!wrap) {
                return;
            }
            position = 0;
        }
    }
}

}  // namespace

void placeStretched(Signal& target, const Signal& source, int factor, std::size_t at, float gain,
                    float pan, bool wrap) {
    // Also keeps a factor of 0 away from the division in addStretched().
    if (factor <= 1) {
        // place() would turn a mono target into stereo, so a mono one goes straight to the adders
        // and stays mono, without pan.
        if (target.isStereo()) {
            place(target, source, at, gain, pan, wrap);
        } else {
            (wrap ? addWrapped : addInto)(target.left, source.left, at, gain);
        }
        return;
    }
    if (!target.isStereo()) {
        addStretched(target.left, source.left, factor, at, gain, wrap);
        return;
    }
    if (source.isStereo()) {
        // The pan rules here and below repeat those of place() and have to change together with
        // them, or a sound would move when its factor changes.
        addStretched(target.left, source.left, factor, at, gain * std::min(1.0f, 1.0f - pan), wrap);
        addStretched(target.right, source.right, factor, at, gain * std::min(1.0f, 1.0f + pan),
                     wrap);
        return;
    }
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    addStretched(target.left, source.left, factor, at, gain * std::cos(angle) * 1.41421356f, wrap);
    addStretched(target.right, source.left, factor, at, gain * std::sin(angle) * 1.41421356f, wrap);
}

void mixInto(Signal& target, const Signal& source, std::size_t at, float gain) {
    // A source of 50 frames at 80 needs 130, so a target of 100 grows by 30 silent frames and
    // addInto() then cuts nothing off.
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

void mixAtSeconds(Signal& target, const Signal& source, double atSeconds, float gain) {
    // A negative time counts as 0, because framesFor() returns 0 for it.
    mixInto(target, source, framesFor(atSeconds), gain);
}

}  // namespace game::synth
