#pragma once

#include <cstddef>
#include <vector>

namespace game::synth {

/// Every generated sound runs at the engine's rate.
constexpr int kSampleRate = 44100;

/// Whole frames in `seconds` (rounded to nearest; negative counts as 0).
std::size_t framesFor(double seconds);

/// A sound being made, mono (`left` only) or stereo. Both channels of a stereo signal always hold
/// the same number of frames.
struct Signal {
    bool stereoChannels = false;
    std::vector<float> left;
    std::vector<float> right;  ///< empty when mono

    static Signal mono(std::size_t frames);
    static Signal stereo(std::size_t frames);

    bool isStereo() const { return stereoChannels; }
    std::size_t frames() const { return left.size(); }
    /// Makes a mono signal stereo by copying its one channel; a stereo one is left alone.
    void makeStereo();
};

/// Adds `source` times `gain` into `target` from frame `at` on; whatever runs past the end of
/// `target` is dropped.
void addInto(std::vector<float>& target, const std::vector<float>& source, std::size_t at,
             float gain);

/// As addInto, but what runs past the end of `target` wraps round to its start, so a sound
/// placed near the end of a loop rings on into its beginning.
void addWrapped(std::vector<float>& target, const std::vector<float>& source, std::size_t at,
                float gain);

/// Places `source` (mono or stereo) into the stereo `target` at frame `at`, at `gain`, with a mono
/// source panned by equal power (`pan` -1 left to +1 right). Wraps round when `wrap` is set.
void place(Signal& target, const Signal& source, std::size_t at, float gain, float pan, bool wrap);

/// As place, for a `source` at 1/`factor` of the sample rate: each of its samples is spread over
/// `factor` frames of `target` by linear interpolation (falling to silence after its last). A
/// mono `target` takes a mono `source` unpanned; a stereo one is panned as by place.
void placeStretched(Signal& target, const Signal& source, int factor, std::size_t at, float gain,
                    float pan, bool wrap);

/// Mixes `source` into `target` (growing `target` when needed) from frame `at`. A stereo source
/// makes `target` stereo.
void mixInto(Signal& target, const Signal& source, std::size_t at, float gain);

/// As mixInto, placing `source` `atSeconds` into `target`.
void mixAtSeconds(Signal& target, const Signal& source, double atSeconds, float gain);

}  // namespace game::synth
