/*
 * Synthesizes drum hits sample by sample as mono signals. Tuned drums run a sine whose pitch drops
 * after the strike, metallic and noisy ones filter noise or square waves, and falling envelopes
 * shape them all. Envelopes, filters and noise carry state from sample to sample, so each must
 * advance exactly once per frame. Noise comes from a fixed or given seed, so the same arguments
 * give the same hit. Levels are not normalized here.
 */
#include "game/audio/synth/Drums.h"

#include <cmath>

#include "game/audio/synth/Envelope.h"
#include "game/audio/synth/Filter.h"
#include "game/audio/synth/Noise.h"
#include "game/audio/synth/Oscillator.h"

namespace game::synth {

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);

// Long enough for a fall with time constant `decay` to reach -50 dB.
std::size_t ringFrames(float decay) {
    // exp(-5.8) is about 0.003, or -50.4 dB. A decay of 0.1 gives 0.582 seconds.
    return framesFor(decay * 5.8f + 0.002f);
}

// The sum of six square waves at the classic inharmonic cymbal ratios. The squares are left
// naive: their aliases are just more metal.
class MetalBank {
public:
    explicit MetalBank(float base) {
        constexpr float kRatios[6] = {1.0f, 1.4471f, 1.6170f, 1.9265f, 2.5028f, 2.6637f};
        for (int i = 0; i < 6; ++i) {
            steps_[i] = base * kRatios[i] / kRate;
            // Phases count in cycles from 0 to 1. Staggered starts keep the squares from all
            // flipping together: the first sample has four at +1 and two at -1, giving 2 / 6.
            phases_[i] = 0.13f * static_cast<float>(i);
        }
    }
    float next() {
        float sum = 0.0f;
        for (int i = 0; i < 6; ++i) {
            sum += phases_[i] < 0.5f ? 1.0f : -1.0f;
            phases_[i] += steps_[i];
            // One subtraction is enough because a step is far below one cycle at the base pitches
            // used here.
            if (phases_[i] >= 1.0f) {
                phases_[i] -= 1.0f;
            }
        }
        return sum / 6.0f;
    }

private:
    float steps_[6] = {};
    float phases_[6] = {};
};

}  // namespace

Signal kick(float startHz, float endHz, float sweep, float decay, float click) {
    Signal hit = Signal::mono(ringFrames(decay));
    Noise noise(7);
    OnePole clickFilter(3000.0f);
    Decay pitchFall(sweep);
    Decay bodyFall(decay);
    Decay snapFall(0.004f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < hit.frames(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch slides from startHz towards endHz. With 150 and 50, a fall value of 0.5 gives
        // 100 Hz.
        const float hz = endHz + (startHz - endHz) * pitchFall.next();
        // Adding up phase, rather than multiplying time by the current pitch, keeps the sine free
        // of jumps while the pitch moves.
        phase += hz / kRate;
        if (phase >= 1.0f) {
            phase -= 1.0f;
        }
        // The short rise softens only the body; the snap is left out of it, so the attack stays
        // sharp.
        const float body = sineOfPhase(phase) * bodyFall.next() * rise(t, 0.0f, 0.0015f);
        const float snap = click * clickFilter.lowpass(noise.next()) * snapFall.next();
        hit.left[i] = body + snap;
    }
    return hit;
}

Signal snare(float toneHz, float brightnessHz, float decay, float snappy, std::uint32_t seed) {
    Signal hit = Signal::mono(ringFrames(decay));
    Noise noise(seed);
    StateVariableFilter band(brightnessHz, 0.8f);
    Decay pitchFall(0.01f);
    Decay bodyFall(0.05f);
    Decay rattleFall(decay);
    float phase = 0.0f;
    float overtone = 0.0f;
    for (std::size_t i = 0; i < hit.frames(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hz = toneHz * (1.0f + 0.3f * pitchFall.next());
        phase += hz / kRate;
        // The overtone needs its own phase: 1.6 times the wrapped main phase would jump at each
        // wrap.
        overtone += hz * 1.6f / kRate;
        phase -= phase >= 1.0f ? 1.0f : 0.0f;
        overtone -= overtone >= 1.0f ? 1.0f : 0.0f;
        const float body = (sineOfPhase(phase) + 0.5f * sineOfPhase(overtone)) * bodyFall.next();
        const StateVariableFilter::Output shaped = band.process(noise.next());
        const float rattle = (shaped.band + 0.5f * shaped.high) * rattleFall.next();
        // snappy blends from pure body at 0 to pure rattle at 1; 0.5 gives 0.5 of the body and 0.8
        // of the rattle.
        hit.left[i] = ((1.0f - snappy) * body + snappy * 1.6f * rattle) * rise(t, 0.0f, 0.001f);
    }
    return hit;
}

// Mixes the metal squares with noise and keeps only the top, so the squares' low fundamentals
// hardly sound. The decay sets both the ring and the length.
Signal hat(float decay, std::uint32_t seed) {
    Signal hit = Signal::mono(ringFrames(decay));
    Noise noise(seed);
    MetalBank metal(410.0f);
    StateVariableFilter high(7500.0f, 0.9f);
    Decay ring(decay);
    for (std::size_t i = 0; i < hit.frames(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float source = 0.6f * metal.next() + 0.5f * noise.next();
        hit.left[i] = high.highpass(source) * ring.next() * rise(t, 0.0f, 0.0005f);
    }
    return hit;
}

Signal clap(float decay, std::uint32_t seed) {
    // The extra 0.03 seconds make room for the bursts, since the main tail only starts at 0.0285.
    Signal hit = Signal::mono(framesFor(0.03) + ringFrames(decay));
    Noise noise(seed);
    StateVariableFilter band(1300.0f, 1.2f);
    for (std::size_t i = 0; i < hit.frames(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float level = 0.0f;
        for (int burst = 0; burst < 3; ++burst) {
            const float start = 0.0095f * static_cast<float>(burst);
            // Bursts start at 0, 9.5 and 19 ms and last 9 ms each, so they never overlap. At 10 ms
            // the second burst is 0.5 ms into its fall; at 9.2 ms none is active and the level is
            // 0.
            if (t >= start && t < start + 0.009f) {
                level = fall(t - start, 0.003f);
            }
        }
        if (t >= 0.0285f) {
            level = fall(t - 0.0285f, decay);
        }
        // The noise and filter also run through the gaps; only the level silences them, so the
        // filter does not restart at each burst.
        hit.left[i] = 1.8f * band.bandpass(noise.next()) * level * rise(t, 0.0f, 0.0005f);
    }
    return hit;
}

Signal tom(float hz, float decay, std::uint32_t seed) {
    Signal hit = Signal::mono(ringFrames(decay));
    Noise noise(seed);
    OnePole skin(2000.0f);
    Decay pitchFall(0.03f);
    Decay bodyFall(decay);
    Decay hissFall(0.02f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < hit.frames(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch starts up to 35 percent above hz and settles on it, so hz is the note that
        // remains.
        phase += hz * (1.0f + 0.35f * pitchFall.next()) / kRate;
        phase -= phase >= 1.0f ? 1.0f : 0.0f;
        const float body = sineOfPhase(phase) * bodyFall.next();
        const float hiss = 0.25f * skin.lowpass(noise.next()) * hissFall.next();
        hit.left[i] = (body + hiss) * rise(t, 0.0f, 0.001f);
    }
    return hit;
}

Signal shaker(float length, std::uint32_t seed) {
    Signal hit = Signal::mono(framesFor(length));
    Noise noise(seed);
    StateVariableFilter band(6000.0f, 1.5f);
    for (std::size_t i = 0; i < hit.frames(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Swells over the first 35 percent of the length, then fades out by its end: a length of
        // 0.1 peaks at 0.035 seconds. Since the shape closes by itself, the buffer is exactly that
        // long.
        const float shape =
            rise(t, 0.0f, length * 0.35f) * (1.0f - rise(t, length * 0.35f, length));
        hit.left[i] = band.bandpass(noise.next()) * shape;
    }
    return hit;
}

Signal cymbal(float decay, std::uint32_t seed) {
    Signal hit = Signal::mono(ringFrames(decay));
    Noise noise(seed);
    MetalBank metal(520.0f);
    StateVariableFilter high(5000.0f, 0.7f);
    Decay wash(decay);
    Decay strike(0.08f);
    for (std::size_t i = 0; i < hit.frames(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float source = 0.5f * metal.next() + 0.7f * noise.next();
        // Two falls are added: a fixed short one for the strike and one set by decay for the long
        // wash. Their weights add up to 1.
        hit.left[i] = high.highpass(source) * (0.6f * wash.next() + 0.4f * strike.next()) *
                      rise(t, 0.0f, 0.001f);
    }
    return hit;
}

Signal woodTick(float hz, float decay, std::uint32_t seed) {
    Signal hit = Signal::mono(ringFrames(decay));
    Noise noise(seed);
    StateVariableFilter ring(hz, 8.0f);
    Decay exciteFall(0.0015f);
    Decay ringFall(decay);
    for (std::size_t i = 0; i < hit.frames(); ++i) {
        // A noise burst of about 1.5 ms sets off the resonant filter, whose ringing at hz gives
        // the tick its pitch. ringFall then damps that ringing to the requested decay.
        const float excite = noise.next() * exciteFall.next();
        hit.left[i] = 3.0f * ring.bandpass(excite) * ringFall.next();
    }
    return hit;
}

}  // namespace game::synth
