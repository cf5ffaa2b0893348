/*
 * Measures how loud a signal is and reshapes its level or length in place. The measuring functions
 * pool left and right into one figure, while the shaping ones treat each channel by itself but
 * take frame counts from the signal as a whole, so both channels stay equally long. No state
 * outlives a call, so the result depends only on the signal, the arguments and the order in which
 * the steps are applied.
 */
#include "game/audio/synth/Level.h"

#include <algorithm>
#include <cmath>

#include "game/audio/synth/Filter.h"

namespace game::synth {

namespace {

template <typename Action>
void forEachChannel(Signal& signal, Action action) {
    action(signal.left);
    if (signal.isStereo()) {
        action(signal.right);
    }
}

}  // namespace

float peakOf(const Signal& signal) {
    float peak = 0.0f;
    for (float sample : signal.left) {
        peak = std::max(peak, std::fabs(sample));
    }
    // No stereo test is needed: an empty channel adds nothing, and a wholly empty signal yields 0.
    for (float sample : signal.right) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

float rmsOf(const Signal& signal) {
    double sum = 0.0;
    for (float sample : signal.left) {
        sum += static_cast<double>(sample) * sample;
    }
    for (float sample : signal.right) {
        sum += static_cast<double>(sample) * sample;
    }
    const std::size_t count = signal.left.size() + signal.right.size();
    return count == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

float loudestWindowRms(const Signal& signal, double windowSeconds) {
    const std::size_t frames = signal.frames();
    if (frames == 0) {
        return 0.0f;
    }
    // The empty signal has already returned, so the bounds 1 to `frames` are in order as
    // std::clamp requires, and the later division is never by zero.
    const std::size_t window = std::clamp<std::size_t>(framesFor(windowSeconds), 1, frames);
    const int channels = signal.isStereo() ? 2 : 1;
    const auto energy = [&](std::size_t frame) {
        double value = static_cast<double>(signal.left[frame]) * signal.left[frame];
        if (channels == 2) {
            value += static_cast<double>(signal.right[frame]) * signal.right[frame];
        }
        return value;
    };
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) {
        sum += energy(i);
    }
    double loudest = sum;
    for (std::size_t i = window; i < frames; ++i) {
        // Slides the window by one frame instead of summing it afresh: with a window of 3, i = 3
        // adds frame 3 and drops frame 0, leaving frames 1 to 3.
        sum += energy(i) - energy(i - window);
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(
        std::sqrt(std::max(0.0, loudest) / static_cast<double>(window * channels)));
}

void scale(Signal& signal, float gain) {
    forEachChannel(signal, [gain](std::vector<float>& channel) {
        for (float& sample : channel) {
            sample *= gain;
        }
    });
}

void softLimit(Signal& signal, float knee, float ceiling) {
    // The span the curve may use, which needs `ceiling` above `knee`. With knee 0.8 and ceiling
    // 1.0, a sample of 1.0 becomes 0.8 + 0.2 × tanh(1), about 0.95. The curve leaves the knee with
    // slope 1, so there is no corner there.
    const float room = ceiling - knee;
    forEachChannel(signal, [knee, room](std::vector<float>& channel) {
        for (float& sample : channel) {
            const float magnitude = std::fabs(sample);
            if (magnitude > knee) {
                const float bent = knee + room * std::tanh((magnitude - knee) / room);
                sample = std::copysign(bent, sample);
            }
        }
    });
}

void removeMean(Signal& signal) {
    forEachChannel(signal, [](std::vector<float>& channel) {
        // Avoids dividing zero by zero, which would give NaN.
        if (channel.empty()) {
            return;
        }
        double sum = 0.0;
        for (float sample : channel) {
            sum += sample;
        }
        const float mean = static_cast<float>(sum / static_cast<double>(channel.size()));
        for (float& sample : channel) {
            sample -= mean;
        }
    });
}

void blockDc(Signal& signal) {
    forEachChannel(signal, [](std::vector<float>& channel) {
        // Built inside the action so that each channel starts with a fresh filter and the left
        // one's memory does not leak into the right.
        OnePole filter(20.0f);
        for (float& sample : channel) {
            sample = filter.highpass(sample);
        }
    });
}

void fadeEdges(Signal& signal, double inSeconds, double outSeconds) {
    const std::size_t frames = signal.frames();
    const std::size_t in = std::min(framesFor(inSeconds), frames);
    const std::size_t out = std::min(framesFor(outSeconds), frames);
    forEachChannel(signal, [&](std::vector<float>& channel) {
        // With `in` = 4 the gains are 0, 0.25, 0.5 and 0.75. A zero length skips the loop and so
        // its division; fades that overlap multiply.
        for (std::size_t i = 0; i < in; ++i) {
            channel[i] *= static_cast<float>(i) / static_cast<float>(in);
        }
        for (std::size_t i = 0; i < out; ++i) {
            channel[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
        }
    });
}

void fit(Signal& signal, double seconds, double fadeSeconds) {
    // A shorter sound is not lengthened, but its end is still faded below.
    const std::size_t keep = std::min(signal.frames(), framesFor(seconds));
    signal.left.resize(keep);
    if (signal.isStereo()) {
        signal.right.resize(keep);
    }
    const std::size_t fade = std::min(keep, framesFor(fadeSeconds));
    forEachChannel(signal, [&](std::vector<float>& channel) {
        for (std::size_t i = 0; i < fade; ++i) {
            const float x = static_cast<float>(i) / static_cast<float>(fade);
            // Counts back from the last frame, which gets 0; squaring makes the gain 0.25 halfway
            // through.
            channel[keep - 1 - i] *= x * x;
        }
    });
}

void trimSilentTail(Signal& signal, float threshold) {
    std::size_t keep = signal.frames();
    // Testing `keep` first guards the index when everything is quiet, which leaves an empty
    // signal. A sample equal to `threshold` counts as audible.
    while (keep > 0 && std::fabs(signal.left[keep - 1]) < threshold &&
           (!signal.isStereo() || std::fabs(signal.right[keep - 1]) < threshold)) {
        --keep;
    }
    signal.left.resize(keep);
    if (signal.isStereo()) {
        signal.right.resize(keep);
    }
}

}  // namespace game::synth
