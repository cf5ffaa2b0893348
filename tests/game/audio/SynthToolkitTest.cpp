// The building blocks of the generated sounds.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/audio/synth/Envelope.h"
#include "game/audio/synth/Filter.h"
#include "game/audio/synth/Instrument.h"
#include "game/audio/synth/Level.h"
#include "game/audio/synth/Noise.h"
#include "game/audio/synth/Oscillator.h"
#include "game/audio/synth/Pitch.h"
#include "game/audio/synth/Tones.h"

namespace game::synth {
namespace {

// Checks the pieces that build the game's sounds one by one, from noise, waves and note names
// through envelopes, filters and level tools to whole notes and bells. Audio is judged by measured
// properties: pitch from upward zero crossings, loudness from root mean square, length from frame
// counts. Each test makes its own generators, so no state passes between them. A crossing is a
// step from below zero to zero or above, so in -0.1, 0, 0.1 only the first step counts and a
// sample lying exactly on zero is not counted twice.
int upwardCrossings(const std::vector<float>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            ++crossings;
        }
    }
    return crossings;
}

// Needs at least one sample, since an empty vector would divide zero by zero. Summing in double
// keeps rounding small over the thousands of squares added.
float rmsOfVector(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

TEST(NoiseTest, IsRepeatableInRangeAndSeeded) {
    Noise a(42);
    Noise b(42);
    Noise c(43);
    int differs = 0;
    double sum = 0.0;
    // Each pass draws exactly one value from every generator, which keeps a and b in step; an
    // extra draw from one of them would break the exact comparison.
    for (int i = 0; i < 10000; ++i) {
        const float x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, -1.0f);
        EXPECT_LT(x, 1.0f);
        differs += x != c.next() ? 1 : 0;
        sum += x;
    }
    // Two different seeds may still agree now and then, so up to 99 equal values in 10000 are
    // accepted. For values spread evenly over -1 to 1 the mean of 10000 draws strays by about
    // 0.006, which puts 0.03 roughly five deviations out.
    EXPECT_GT(differs, 9900);
    EXPECT_LT(std::fabs(sum / 10000.0), 0.03);
}

TEST(NoiseTest, ASeedOfZeroStillMakesNoise) {
    Noise noise(0);
    // A generator stuck at one state would return the same value twice; two differing draws show
    // that a zero seed does not freeze it.
    EXPECT_NE(noise.next(), noise.next());
}

class OscillatorPitchTest : public ::testing::TestWithParam<Wave> {};

TEST_P(OscillatorPitchTest, RunsAtTheAskedFrequency) {
    Oscillator oscillator(GetParam(), 0.3f);
    std::vector<float> second;
    for (int i = 0; i < kSampleRate; ++i) {
        second.push_back(oscillator.next(441.0f));
    }
    // One second of samples makes the crossing count equal the frequency in hertz. The tolerance
    // of 1 covers a cycle cut off at either end of that second.
    EXPECT_NEAR(upwardCrossings(second), 441, 1);
    for (float s : second) {
        EXPECT_LE(std::fabs(s), 1.3f);
    }
}

TEST_P(OscillatorPitchTest, BlockRenderingMatchesSampleBySample) {
    Oscillator one(GetParam(), 0.1f);
    Oscillator block(GetParam(), 0.1f);
    std::vector<float> expected;
    for (int i = 0; i < 100; ++i) {
        expected.push_back(one.next(1234.0f));
    }
    // The block is rendered onto zeros, so adding to the buffer leaves just the oscillator's own
    // samples to compare.
    std::vector<float> rendered(100, 0.0f);
    block.addTo(rendered.data(), 100, 1234.0f);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FLOAT_EQ(rendered[static_cast<std::size_t>(i)],
                        expected[static_cast<std::size_t>(i)]);
    }
}

// Runs both parameterised tests once per listed wave, ten tests in total. A wave added to the enum
// is tested only after it is listed here too.
INSTANTIATE_TEST_SUITE_P(AllWaves, OscillatorPitchTest,
                         ::testing::Values(Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square,
                                           Wave::Pulse));

TEST(OscillatorTest, TableSineMatchesTheLibrary) {
    // Phase is measured in cycles, so this covers two whole turns on each side of zero, including
    // the wrapping of negative phases. The uneven step makes the samples fall at varied places
    // within a cycle.
    for (float phase = -2.0f; phase < 2.0f; phase += 0.0137f) {
        EXPECT_NEAR(sineOfPhase(phase), std::sin(2.0 * 3.14159265358979 * phase), 1e-5) << phase;
    }
}

// Twelve notes double the frequency: 60 is nine below 69, giving 440 * 2^(-9/12) = 261.626, and 81
// is twelve above it, giving 880. A detune of 1200 cents is the same octave.
TEST(OscillatorTest, NoteNumbersMapToEqualTemperament) {
    EXPECT_FLOAT_EQ(noteHz(69.0f), 440.0f);
    EXPECT_NEAR(noteHz(60.0f), 261.626f, 0.01f);
    EXPECT_NEAR(noteHz(81.0f), 880.0f, 0.01f);
    EXPECT_NEAR(detuned(440.0f, 1200.0f), 880.0f, 0.01f);
}

struct NoteNameCase {
    const char* name;
    int midi;
};

TEST(PitchTest, ReadsNoteNames) {
    // The number is 12 * (octave + 1) plus the step within the octave, so F#3 is 48 + 5 + 1 = 54.
    // The minus in C-1 belongs to the octave, and Cb4 drops below C4 to 59 although its name keeps
    // octave 4.
    const NoteNameCase cases[] = {{"C4", 60}, {"A4", 69},  {"F#3", 54}, {"Bb2", 46},
                                  {"C-1", 0}, {"B7", 107}, {"Cb4", 59}, {"E#4", 65}};
    for (const NoteNameCase& c : cases) {
        EXPECT_EQ(midiOf(c.name), c.midi) << c.name;
    }
}

TEST(PitchTest, RejectsWhatIsNotANoteNamingIt) {
    // Covers a missing letter, a missing octave, an unknown letter or accidental, lower case, and
    // extra characters after an otherwise good name.
    for (const char* bad : {"", "H2", "C", "C#", "4", "Cx4", "c4", "C4 ", "C4^"}) {
        try {
            midiOf(bad);
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const std::invalid_argument& error) {
            // The message must hold the rejected text inside double quotes; for the empty name
            // that means two quotes side by side.
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + bad + "\""),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(EnvelopeTest, FastExpFollowsTheLibrary) {
    for (float x = -30.0f; x <= 0.0f; x += 0.01f) {
        const float expected = std::exp(x);
        // The tolerance is relative for larger results, while the fixed 1e-12 takes over for tiny
        // ones: at -30 the true value is about 9e-14, where a relative margin alone would be
        // stricter than needed.
        EXPECT_NEAR(fastExp(x), expected, expected * 1e-4f + 1e-12f) << x;
    }
    EXPECT_EQ(fastExp(-1000.0f), 0.0f);
}

TEST(EnvelopeTest, RisesHoldsAndReleasesWithinItsLength) {
    const EnvelopeShape shape{0.01f, 0.05f, 0.5f, 0.05f};
    const std::size_t gate = framesFor(0.4);
    Envelope envelope(shape, gate);
    std::vector<float> levels;
    // The cap ends the loop even if the envelope never reports that it has finished.
    while (!envelope.finished() && levels.size() < 100000) {
        levels.push_back(envelope.next());
    }
    EXPECT_LE(levels.size(), Envelope::lengthFrames(shape, gate));
    EXPECT_GT(levels.size(), gate);
    EXPECT_NEAR(levels[framesFor(0.01) - 1], 1.0f, 0.01f);   // top of the attack
    EXPECT_NEAR(levels[gate - 1], 0.5f, 0.01f);              // sustained
    // One release time after the gate the level has to be under 0.2, that is 40% of the sustained
    // 0.5. It need not be zero yet; only the very last sample must be exactly zero.
    EXPECT_LT(levels[gate + framesFor(0.05)], 0.5f * 0.4f);  // releasing
    EXPECT_EQ(levels.back(), 0.0f);
}

TEST(EnvelopeTest, AShapeWithoutSustainEndsWhileHeld) {
    const EnvelopeShape pluck{0.001f, 0.02f, 0.0f, 0.5f};
    // The gate is held for ten seconds, so an end before 0.2 seconds can only come from the decay
    // to a zero sustain level, not from the release.
    Envelope envelope(pluck, framesFor(10.0));
    std::size_t frames = 0;
    while (!envelope.finished()) {
        envelope.next();
        ++frames;
    }
    EXPECT_LT(frames, framesFor(0.2));
}

TEST(FilterTest, LowPassKeepsLowsAndCutsHighs) {
    const auto throughFilter = [](float hz) {
        StateVariableFilter filter(500.0f, 0.707f);
        Oscillator tone(Wave::Sine);
        std::vector<float> out;
        for (int i = 0; i < kSampleRate / 2; ++i) {
            const float y = filter.lowpass(tone.next(hz));
            // The first tenth of a second is left out so that the filter's settling does not
            // colour the measurement.
            if (i > kSampleRate / 10) {
                out.push_back(y);
            }
        }
        // A full-scale sine has an RMS of 0.7071, so dividing by it turns the output level into
        // the filter's gain.
        return rmsOfVector(out) / 0.7071f;
    };
    EXPECT_NEAR(throughFilter(100.0f), 1.0f, 0.05f);
    // From 500 to 8000 Hz is four octaves, so the slope gives about 48 dB of cut, a gain near
    // 0.004 and well below the limit.
    EXPECT_LT(throughFilter(8000.0f), 0.01f);  // about -40 dB, 12 dB an octave
}

TEST(FilterTest, OnePoleHighPassRemovesOffset) {
    OnePole filter(20.0f);
    float y = 0.0f;
    // A constant input has no frequency content above zero, so the output must die away. One
    // second is about 125 time constants at 20 Hz, ample for that.
    for (int i = 0; i < kSampleRate; ++i) {
        y = filter.highpass(0.5f);
    }
    EXPECT_LT(std::fabs(y), 1e-3f);
}

TEST(FilterTest, SaturationIsOddBoundedAndGentleNearZero) {
    EXPECT_NEAR(saturate(0.01f), 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(saturate(-0.7f), -saturate(0.7f));
    EXPECT_FLOAT_EQ(saturate(50.0f), 1.0f);
    EXPECT_LT(saturate(1.0f), 1.0f);
}

TEST(LevelTest, SoftLimitLeavesQuietSamplesAndNeverReachesTheCeiling) {
    Signal signal = Signal::stereo(5);
    signal.left = {0.3f, -0.59f, 0.8f, -5.0f, 1000.0f};
    signal.right = {0.0f, 0.6f, -0.95f, 2.0f, -1000.0f};
    // Bending starts at 0.6 and the ceiling is 0.89. The inputs lie below, at and far above the
    // start, with both signs, and the samples below it must come back unchanged.
    softLimit(signal, 0.6f, 0.89f);
    EXPECT_FLOAT_EQ(signal.left[0], 0.3f);
    EXPECT_FLOAT_EQ(signal.left[1], -0.59f);
    for (float s : signal.left) {
        EXPECT_LE(std::fabs(s), 0.89f);
    }
    for (float s : signal.right) {
        EXPECT_LE(std::fabs(s), 0.89f);
    }
    EXPECT_GT(signal.left[2], 0.6f);    // bent, not flattened
    EXPECT_LT(signal.left[3], -0.85f);  // order kept
}

TEST(LevelTest, LoudestWindowFindsABurstInSilence) {
    Signal signal = Signal::mono(framesFor(1.0));
    for (std::size_t i = framesFor(0.5); i < framesFor(0.55); ++i) {
        // Alternating between 0.4 and -0.4 makes the burst's RMS equal its peak. Over the full
        // second the burst fills only a twentieth of the time, so the overall RMS falls to 0.4 *
        // sqrt(0.05), about 0.09.
        signal.left[i] = (i % 2 == 0) ? 0.4f : -0.4f;
    }
    EXPECT_NEAR(loudestWindowRms(signal, 0.05), 0.4f, 0.01f);
    EXPECT_NEAR(rmsOf(signal), 0.4f * std::sqrt(0.05f), 0.01f);
    EXPECT_FLOAT_EQ(peakOf(signal), 0.4f);
}

TEST(LevelTest, FitCutsAndFadesToSilence) {
    Signal signal = Signal::stereo(framesFor(1.0));
    std::fill(signal.left.begin(), signal.left.end(), 0.5f);
    std::fill(signal.right.begin(), signal.right.end(), -0.5f);
    fit(signal, 0.5, 0.1);
    EXPECT_EQ(signal.frames(), framesFor(0.5));
    EXPECT_EQ(signal.right.size(), framesFor(0.5));
    EXPECT_EQ(signal.left.back(), 0.0f);
    // The cut is at 0.5 seconds and the fade takes the last 0.1, so a sample at 0.3 seconds lies
    // before the fade and keeps its level.
    EXPECT_FLOAT_EQ(signal.left[framesFor(0.3)], 0.5f);
}

TEST(LevelTest, FadeEdgesAndTrimLeaveSilentEnds) {
    Signal signal = Signal::mono(1000);
    std::fill(signal.left.begin(), signal.left.begin() + 800, 0.5f);
    // Trimming comes before fading: a fade applied first would fall on the 200 silent frames, and
    // trimming those would then expose an abrupt end at 0.5.
    trimSilentTail(signal, 1e-6f);
    EXPECT_EQ(signal.frames(), 800u);
    fadeEdges(signal, 0.001, 0.001);
    EXPECT_EQ(signal.left.front(), 0.0f);
    EXPECT_EQ(signal.left.back(), 0.0f);
}

TEST(SignalTest, WrappedAddsRunRoundTheEnd) {
    std::vector<float> loop(10, 0.0f);
    // Each frame adds 1 * 2, so the places covered twice hold 4 and the others 2.
    addWrapped(loop, std::vector<float>(15, 1.0f), 7, 2.0f);
    // Frames 7, 8, 9, then 0..9 once more, then 0 and 1 a third time.
    const std::vector<float> expected = {4, 4, 2, 2, 2, 2, 2, 4, 4, 4};
    EXPECT_EQ(loop, expected);
}

TEST(SignalTest, PlacingAMonoSoundPansIt) {
    Signal mix = Signal::stereo(4);
    Signal hit = Signal::mono(2);
    hit.left = {1.0f, 1.0f};
    place(mix, hit, 1, 1.0f, -1.0f, false);
    // Hard left gives more than unit gain, in keeping with a pan law that holds the centre at 1
    // and reaches about 1.41 at the sides.
    EXPECT_GT(mix.left[1], 1.3f);
    EXPECT_NEAR(mix.right[1], 0.0f, 1e-6f);
    // This second placement adds to the first, but the first left the right channel near zero, so
    // right[2] shows the centre gain alone.
    place(mix, hit, 1, 1.0f, 0.0f, false);
    EXPECT_NEAR(mix.right[2], 1.0f, 1e-5f);  // the centre keeps unit gain each side
}

TEST(SignalTest, MixingStereoIntoAnEmptySignalKeepsBothChannels) {
    Signal target;
    Signal source = Signal::stereo(3);
    source.right = {1.0f, 2.0f, 3.0f};
    // The empty target has to take on both channels and grow to offset 2 plus 3 frames. Source
    // frame 2 then lands at index 4, which is read only after the stereo check.
    mixInto(target, source, 2, 1.0f);
    ASSERT_TRUE(target.isStereo());
    EXPECT_EQ(target.frames(), 5u);
    EXPECT_EQ(target.right[4], 3.0f);
}

TEST(InstrumentTest, ANoteRingsAtItsPitchAndStops) {
    Instrument voice;
    voice.wave = Wave::Sine;
    voice.amp = {0.005f, 0.1f, 0.8f, 0.05f};
    const Signal note = renderNote(voice, 440.0f, 0.5, 1.0f);
    EXPECT_FALSE(note.isStereo());
    EXPECT_GT(note.frames(), framesFor(0.5));
    EXPECT_LT(note.frames(), framesFor(0.9));
    const std::vector<float> held(note.left.begin() + framesFor(0.1),
                                  note.left.begin() + framesFor(0.4));
    // The window from 0.1 to 0.4 seconds skips the attack and the release: 0.3 * 440 = 132 cycles.
    EXPECT_NEAR(upwardCrossings(held), 132, 2);
}

TEST(InstrumentTest, ARenderedDownRateSoundsTheSame) {
    Instrument pad;
    pad.wave = Wave::Saw;
    pad.unison = 2;
    pad.spread = true;
    pad.detuneCents = 10.0f;
    pad.cutoffHz = 900.0f;
    pad.amp = {0.05f, 0.2f, 0.7f, 0.1f};
    const Signal full = renderNote(pad, 220.0f, 0.6, 0.8f);
    pad.rateDivisor = 4;
    // The same note with rateDivisor at 4 is compared by length, loudness and pitch, not sample by
    // sample. The held 0.3 seconds at 220 Hz give 66 cycles.
    const Signal reduced = renderNote(pad, 220.0f, 0.6, 0.8f);
    ASSERT_TRUE(reduced.isStereo());
    EXPECT_NEAR(static_cast<double>(reduced.frames()), static_cast<double>(full.frames()), 200.0);
    EXPECT_NEAR(rmsOf(reduced), rmsOf(full), rmsOf(full) * 0.1f);
    const std::vector<float> held(reduced.left.begin() + framesFor(0.2),
                                  reduced.left.begin() + framesFor(0.5));
    EXPECT_NEAR(upwardCrossings(held), 66, 3);
}

TEST(InstrumentTest, SpreadUnisonMakesTwoDifferentChannels) {
    Instrument pad;
    pad.unison = 2;
    pad.detuneCents = 20.0f;
    pad.spread = true;
    const Signal note = renderNote(pad, 300.0f, 0.3, 0.8f);
    ASSERT_TRUE(note.isStereo());
    // The channels must differ in their samples yet stay within 20% in loudness, so that neither
    // side dominates.
    EXPECT_NE(note.left, note.right);
    EXPECT_NEAR(rmsOfVector(note.left), rmsOfVector(note.right), rmsOfVector(note.left) * 0.2f);
}

TEST(TonesTest, ABellStopsOnceItHasRungOut) {
    // The last argument caps the length in seconds. The first bell dies out long before its
    // five-second cap; the second would ring longer and is cut at exactly half a second.
    const Signal shortBell = bell(1000.0f, 0.05f, 0.5f, 5.0);
    EXPECT_LT(shortBell.frames(), framesFor(0.4));
    const Signal capped = bell(1000.0f, 2.0f, 0.5f, 0.5);
    EXPECT_EQ(capped.frames(), framesFor(0.5));
}

}  // namespace
}  // namespace game::synth
