/*
 * Renders one note of an Instrument into a Signal, in blocks of 16 samples. renderReducedNote
 * settles on a rate divisor of 1, 2 or 4 and leaves the synthesis to renderAtRate; renderNote
 * calls it and stretches the result when the divisor is above 1. In each block pitch and cutoff
 * are set first, then the oscillators or the phase modulation fill the buffers, sines are added,
 * and filter, drive and envelope follow in that order. The envelope also decides where the note
 * ends. Phases, filter memory and envelopes live inside one call, so notes do not affect each
 * other.
 */
#include "game/audio/synth/Instrument.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/audio/synth/Filter.h"
#include "game/audio/synth/Noise.h"

namespace game::synth {

namespace {

// Pitch and filter cutoff move once a block of this many samples; per sample would cost a tan()
// each.
constexpr int kBlock = 16;

// Mixes the bits of the pitch with the gate in whole milliseconds, so notes with the same pitch
// and gate get the same seed, whatever their velocity or brightness.
std::uint32_t seedFor(float hz, double gate) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &hz, sizeof bits);
    return bits ^ static_cast<std::uint32_t>(gate * 1000.0) * 2654435761u;
}

// The note at the sample rate divided by `divisor`. Pitch, filter and vibrato move once a
// block; the oscillators, filter and envelope run per sample within it.
Signal renderAtRate(const Instrument& instrument, float hz, double gateSeconds, float velocity,
                    float brightness, int divisor) {
    const float rate = static_cast<float>(kSampleRate) / static_cast<float>(divisor);
    const float toFullRate = static_cast<float>(divisor);  // oscillators and filters think in 44.1k
    // Envelope counts in full-rate samples, so the gate and the shape are shortened to match: at
    // divisor 4 a release of 0.1 s is passed as 0.025 s, which lasts 0.1 s again once each sample
    // stands for four.
    const std::size_t gate = framesFor(gateSeconds / divisor);
    EnvelopeShape shape = instrument.amp;
    shape.attack /= toFullRate;
    shape.decay /= toFullRate;
    shape.release /= toFullRate;
    std::size_t length = Envelope::lengthFrames(shape, gate);
    const int unison = std::max(1, instrument.unison);
    const bool stereo = instrument.spread && unison > 1;
    Signal note = stereo ? Signal::stereo(length) : Signal::mono(length);

    Noise noise(seedFor(hz, gateSeconds));
    std::vector<Oscillator> oscillators;
    std::vector<float> ratios;
    for (int i = 0; i < unison; ++i) {
        // Offsets lie evenly about the note: 3 oscillators over 14 cents sit at -7, 0 and +7. A
        // single oscillator is handled apart because unison - 1 would divide by zero.
        const float offset =
            unison == 1 ? 0.0f
                        : instrument.detuneCents * (static_cast<float>(i) / (unison - 1) - 0.5f);
        oscillators.emplace_back(instrument.wave, noise.unit(), instrument.pulseWidth);
        ratios.push_back(std::exp2(offset / 1200.0f) * toFullRate);
    }
    // Detuned oscillators add up by power, hence the square root. In stereo each side holds half
    // of them: with 4, each side gets 2 and the gain is 1.414 / 2 = 0.707, which is 1 / sqrt(2).
    const float unisonGain = (stereo ? 1.41421356f : 1.0f) / std::sqrt(static_cast<float>(unison));
    float subPhase = 0.0f;
    float carrierPhase = 0.0f;
    float modulatorPhase = 0.0f;

    Envelope envelope(shape, gate);
    StateVariableFilter filters[2];
    const float velocityBright = 0.55f + 0.45f * velocity;
    const float fmFall = std::exp(-1.0f / (std::max(instrument.fmDecay, 0.001f) * rate));
    // This factor is applied once a block and so covers 16 samples, while fmFall is applied on
    // every sample. The floor of 0.001 s keeps a zero decay from dividing by zero.
    const float cutoffFall =
        std::exp(-static_cast<float>(kBlock) / (std::max(instrument.cutoffDecay, 0.001f) * rate));
    float cutoffEnvelope = 1.0f;
    float fmEnvelope = 1.0f;
    const float driveGain = 1.0f + instrument.drive;
    // Scales the curve so that an input of 1 still comes out as 1: with a drive of 0.6,
    // saturate(1.6) is about 0.945 and the norm about 1.058.
    const float driveNorm = instrument.drive > 0.0f ? 1.0f / saturate(driveGain) : 1.0f;
    const float vibratoDepth = instrument.vibratoCents * 0.000578f;  // cents as a ratio
    const float level = instrument.gain * velocity;
    // A filter opened past hearing is left out.
    const bool filtered =
        (instrument.cutoffHz + instrument.cutoffPerHz * hz + instrument.cutoffPeakHz) * brightness *
            velocityBright <
        15000.0f;

    float left[kBlock];
    float right[kBlock];
    float amplitude[kBlock];
    for (std::size_t start = 0; start < length; start += kBlock) {
        const int count = static_cast<int>(std::min<std::size_t>(kBlock, length - start));
        const float t = static_cast<float>(start) / rate;
        // Without a peak the cutoff never moves, so the first block sets it for the whole note.
        // The filters assume the full rate, so 1000 Hz at divisor 4 is passed as 4000.
        if (start == 0 || instrument.cutoffPeakHz > 0.0f) {
            const float cutoff = (instrument.cutoffHz + instrument.cutoffPerHz * hz +
                                  instrument.cutoffPeakHz * cutoffEnvelope) *
                                 brightness * velocityBright;
            filters[0].set(cutoff * toFullRate, instrument.resonance);
            filters[1].set(cutoff * toFullRate, instrument.resonance);
            cutoffEnvelope *= cutoffFall;
        }
        float pitch = hz;
        if (vibratoDepth > 0.0f) {
            const float ramp = rise(t, 0.0f, instrument.vibratoDelay);
            pitch *= 1.0f + vibratoDepth * ramp * sineOfPhase(instrument.vibratoHz * t);
        }
        // After five time constants less than 1% of the scoop is left (0.8 of 120 cents), so the
        // exp2 is skipped from there on.
        if (instrument.scoopCents > 0.0f && t < instrument.scoopTime * 5.0f) {
            pitch *= std::exp2(-instrument.scoopCents * fall(t, instrument.scoopTime) / 1200.0f);
        }

        std::fill(left, left + kBlock, 0.0f);
        std::fill(right, right + kBlock, 0.0f);
        if (instrument.fmIndex > 0.0f) {
            const float carrierStep = pitch / rate;
            const float modulatorStep = pitch * instrument.fmRatio / rate;
            for (int k = 0; k < count; ++k) {
                // The phase counts cycles, not radians, so an fmIndex of 1.4 swings the carrier by
                // up to 1.4 cycles each way at the start.
                const float modulation =
                    instrument.fmIndex * fmEnvelope * sineOfPhase(modulatorPhase);
                left[k] = sineOfPhase(carrierPhase + modulation);
                carrierPhase += carrierStep;
                modulatorPhase += modulatorStep;
                if (carrierPhase >= 1.0f) {
                    carrierPhase -= 1.0f;
                }
                if (modulatorPhase >= 1.0f) {
                    // A high fmRatio at a reduced rate can step more than one cycle per sample, so
                    // all whole cycles are dropped, not just one.
                    modulatorPhase -= static_cast<float>(static_cast<int>(modulatorPhase));
                }
                fmEnvelope *= fmFall;
            }
        } else {
            for (int i = 0; i < unison; ++i) {
                // Even oscillators go left and odd ones right. addTo adds to what is there, which
                // is why both buffers are cleared for each block.
                float* target = stereo && i % 2 == 1 ? right : left;
                oscillators[static_cast<std::size_t>(i)].addTo(
                    target, count, pitch * ratios[static_cast<std::size_t>(i)]);
            }
            for (int k = 0; k < count; ++k) {
                left[k] *= unisonGain;
                right[k] *= unisonGain;
            }
        }
        if (instrument.sub > 0.0f || instrument.octaveUp > 0.0f) {
            const float subStep = 0.5f * pitch / rate;
            const float startPhase = subPhase;
            if (instrument.sub > 0.0f) {
                for (int k = 0; k < count; ++k) {
                    const float extra = instrument.sub * sineOfPhase(subPhase);
                    left[k] += extra;
                    right[k] += extra;
                    subPhase += subStep;
                    subPhase -= subPhase >= 1.0f ? 1.0f : 0.0f;
                }
            }
            if (instrument.octaveUp > 0.0f) {
                // Goes back to the phase at the start of the block, so that with both levels on
                // the shared phase still advances by one block, not two.
                subPhase = startPhase;
                for (int k = 0; k < count; ++k) {
                    const float extra = instrument.octaveUp * sineOfPhase(2.0f * subPhase + 0.25f);
                    left[k] += extra;
                    right[k] += extra;
                    subPhase += subStep;
                    subPhase -= subPhase >= 1.0f ? 1.0f : 0.0f;
                }
            }
        }

        int used = count;
        for (int k = 0; k < count; ++k) {
            // The envelope is stepped once per sample here and its values kept, because both
            // channels need the same ones. The sample on which it finishes is 0 and still counts
            // as used.
            amplitude[k] = envelope.next() * level;
            if (envelope.finished()) {
                used = k + 1;
                break;
            }
        }
        const int channels = stereo ? 2 : 1;
        for (int channel = 0; channel < channels; ++channel) {
            float* block = channel == 0 ? left : right;
            // The test used the highest cutoff of the note: the default 16000 Hz gives 15280 at
            // velocity 0.9 and skips the filter, but 14560 at 0.8 and runs it. Each channel has
            // its own filter because the memory must not mix.
            if (filtered) {
                filters[channel].lowpass(block, block, used);
            }
            if (instrument.drive > 0.0f) {
                for (int k = 0; k < used; ++k) {
                    block[k] = saturate(block[k] * driveGain) * driveNorm;
                }
            }
            float* out = (channel == 0 ? note.left : note.right).data() + start;
            for (int k = 0; k < used; ++k) {
                out[k] = block[k] * amplitude[k];
            }
        }
        // lengthFrames gave an upper bound, so the unused tail is cut off here; a shape without
        // sustain can end long before it.
        if (envelope.finished()) {
            length = start + static_cast<std::size_t>(used);
            note.left.resize(length);
            if (stereo) {
                note.right.resize(length);
            }
            break;
        }
    }
    return note;
}

}  // namespace

ReducedNote renderReducedNote(const Instrument& instrument, float hz, double gateSeconds,
                              float velocity, float brightness) {
    // Other values round down to the nearest supported divisor: 3 becomes 2, 8 becomes 4, and 0 or
    // less becomes 1.
    const int divisor = instrument.rateDivisor >= 4 ? 4 : instrument.rateDivisor >= 2 ? 2 : 1;
    return {renderAtRate(instrument, hz, gateSeconds, velocity, brightness, divisor), divisor};
}

Signal renderNote(const Instrument& instrument, float hz, double gateSeconds, float velocity,
                  float brightness) {
    const ReducedNote reduced =
        renderReducedNote(instrument, hz, gateSeconds, velocity, brightness);
    if (reduced.divisor == 1) {
        return reduced.samples;
    }
    // The target has to match the channels of the reduced note and hold `divisor` samples for each
    // of its own.
    Signal note = reduced.samples.isStereo()
                      ? Signal::stereo(reduced.samples.frames() * reduced.divisor)
                      : Signal::mono(reduced.samples.frames() * reduced.divisor);
    placeStretched(note, reduced.samples, reduced.divisor, 0, 1.0f, 0.0f, false);
    return note;
}

}  // namespace game::synth
