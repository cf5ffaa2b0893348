/*
 * Drives the mixer by hand, without an audio device: a test starts voices, renders a block of
 * interleaved stereo frames and compares the samples with values worked out from the clip.
 * Constant clips expose loudness and summing, while ramp clips, whose value depends on the frame,
 * expose which clip position was read. Rendering is also what moves time, so each render or
 * advance call shifts every later expectation in the same test. Voices are addressed by ids made
 * of a slot and a generation, and much of the suite checks that an id stops working once its voice
 * has ended.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <thread>

#include "TestClips.h"

namespace engine {
namespace {

using testing::constantClip;
using testing::framesUntilEnd;
using testing::rampAt;
using testing::rampClip;
using testing::renderBlock;

constexpr float kTolerance = 1e-6f;

// GoogleTest builds a new fixture for each test and each table row, so a test starts with an
// unused mixer: no voices, no used slots and the default master volume.
class AudioMixerTest : public ::testing::Test {
protected:
    /// Every frame of `block` holds (left, right).
    void expectEveryFrame(const std::vector<float>& block, float left, float right) {
        // Samples alternate left and right, so a frame takes two entries and entry i belongs to
        // frame i / 2.
        for (std::size_t i = 0; i < block.size(); i += 2) {
            ASSERT_NEAR(block[i], left, kTolerance) << "left of frame " << i / 2;
            ASSERT_NEAR(block[i + 1], right, kTolerance) << "right of frame " << i / 2;
        }
    }

    AudioMixer mixer;
};

// --- Loudness -------------------------------------------------------------------------

struct VolumeCase {
    // The expected amplitude is for a clip of constant 0.5, so a row reads 0.5 * volume * master;
    // volume 0.5 with master 0.5 gives 0.125.
    float volume;
    float master;
    float expected;
};

// GoogleTest prints the parameter of a failing case through this operator, which makes a failing
// row readable without counting through the table.
std::ostream& operator<<(std::ostream& out, const VolumeCase& c) {
    return out << "volume " << c.volume << ", master " << c.master;
}

// Takes the mixer from the shared fixture and adds just the parameter interface. TestWithParam
// would bring in a second testing::Test base and make the class ambiguous.
class AudioMixerVolumeTest : public AudioMixerTest,
                             public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioMixerVolumeTest, VoiceAndMasterVolumeScaleAmplitude) {
    const VolumeCase c = GetParam();
    mixer.setMasterVolume(c.master);
    const VoiceId voice = mixer.play(constantClip(0.5f, 256), c.volume, 1.0f, false);
    expectEveryFrame(renderBlock(mixer, 64), c.expected, c.expected);
    // A silent voice is still a playing voice: it starts and runs its course.
    EXPECT_TRUE(mixer.isPlaying(voice));
}

// The loudest row reaches 0.75, which the limiter has to pass unchanged. A negative or NaN volume
// counts as silence, so it neither flips the wave nor spreads NaN into the mix.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioMixerVolumeTest,
    ::testing::Values(VolumeCase{1.0f, 1.0f, 0.5f}, VolumeCase{0.5f, 1.0f, 0.25f},
                      VolumeCase{0.25f, 1.0f, 0.125f}, VolumeCase{1.5f, 1.0f, 0.75f},
                      VolumeCase{1.0f, 0.5f, 0.25f}, VolumeCase{0.5f, 0.5f, 0.125f},
                      VolumeCase{0.0f, 1.0f, 0.0f}, VolumeCase{1.0f, 0.0f, 0.0f},
                      VolumeCase{-1.0f, 1.0f, 0.0f},
                      VolumeCase{std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f}));

TEST_F(AudioMixerTest, SetVolumeChangesAPlayingVoiceAtOnce) {
    const VoiceId voice = mixer.play(constantClip(0.4f, 1000), 1.0f, 1.0f, false);
    expectEveryFrame(renderBlock(mixer, 10), 0.4f, 0.4f);
    ASSERT_TRUE(mixer.setVolume(voice, 0.5f));
    expectEveryFrame(renderBlock(mixer, 10), 0.2f, 0.2f);
    ASSERT_TRUE(mixer.setVolume(voice, 0.0f));
    // Volume 0 mutes the voice without ending it, so its position keeps moving and a later
    // setVolume could make it audible again.
    expectEveryFrame(renderBlock(mixer, 10), 0.0f, 0.0f);
    EXPECT_TRUE(mixer.isPlaying(voice));
}

TEST_F(AudioMixerTest, MonoGoesToBothSidesAndStereoKeepsItsSides) {
    auto stereo = std::make_shared<AudioClip>();
    stereo->channels = 2;
    for (int i = 0; i < 32; ++i) {
        stereo->samples.push_back(0.1f);
        stereo->samples.push_back(-0.3f);
    }
    mixer.play(stereo, 1.0f, 1.0f, false);
    mixer.play(constantClip(0.2f, 32), 1.0f, 1.0f, false);
    // The mono clip adds 0.2 to both sides: left 0.1 + 0.2 = 0.3, right -0.3 + 0.2 = -0.1.
    expectEveryFrame(renderBlock(mixer, 32), 0.3f, -0.1f);
}

TEST_F(AudioMixerTest, TwoVoicesSumUntilTheShorterEnds) {
    const VoiceId shortVoice = mixer.play(constantClip(0.2f, 10), 1.0f, 1.0f, false);
    const VoiceId longVoice = mixer.play(constantClip(0.3f, 100), 1.0f, 1.0f, false);
    EXPECT_EQ(mixer.playingCount(), 2u);
    // This block holds exactly the ten frames of the shorter clip. The voice has to be retired by
    // the block that renders its last frame, not by the next one.
    expectEveryFrame(renderBlock(mixer, 10), 0.5f, 0.5f);
    EXPECT_FALSE(mixer.isPlaying(shortVoice));
    EXPECT_TRUE(mixer.isPlaying(longVoice));
    expectEveryFrame(renderBlock(mixer, 10), 0.3f, 0.3f);
    EXPECT_EQ(mixer.playingCount(), 1u);
}

TEST_F(AudioMixerTest, RenderOverwritesAndIsSilentWithNothingPlaying) {
    expectEveryFrame(renderBlock(mixer, 16), 0.0f, 0.0f);  // the helper pre-fills with junk
    mixer.play(constantClip(0.5f, 4), 1.0f, 1.0f, false);
    // The four-frame voice ends inside this block. The next block then shows that nothing of it
    // stays behind in the mix.
    renderBlock(mixer, 16);
    expectEveryFrame(renderBlock(mixer, 16), 0.0f, 0.0f);
}

// --- Limiting -------------------------------------------------------------------------

TEST_F(AudioMixerTest, LoudMixStaysInsideTheUnitRange) {
    // At the volumes asked for, each pair adds 2.0 - 1.8 = 0.2, so the eight pairs together ask
    // for 1.6. Since the clips loop, the overload lasts through all 600 frames, past the seams of
    // both clip lengths.
    for (int i = 0; i < 8; ++i) {
        mixer.play(constantClip(1.0f, 200), 2.0f, 1.0f, true);
        mixer.play(constantClip(-0.9f, 150), 2.0f, 1.0f, true);
    }
    for (const float sample : renderBlock(mixer, 600)) {
        ASSERT_LE(sample, 1.0f);
        ASSERT_GE(sample, -1.0f);
    }
}

TEST_F(AudioMixerTest, LimitedMixKeepsItsSignAndOrder) {
    const VoiceId loud = mixer.play(constantClip(0.9f, 100), 1.0f, 1.0f, false);
    // Rendering one frame and reading entry 0 gives the left sample. The clip is constant, so the
    // later reading differs from this one through volume alone.
    const float louder = renderBlock(mixer, 1)[0];
    // The input rises from 0.9 to 2.7. The output must still grow while staying within 1.0, which
    // means the limiter has to compress smoothly: a hard clip at 0.9 or below would make both
    // readings equal.
    mixer.setVolume(loud, 3.0f);
    const float loudest = renderBlock(mixer, 1)[0];
    EXPECT_GT(louder, 0.8f);
    EXPECT_LT(louder, 0.9f);  // bent, not passed through
    EXPECT_GT(loudest, louder);
    EXPECT_LE(loudest, 1.0f);

    mixer.stop(loud);
    // The earlier voice was stopped first, so this reading holds the negative clip alone and shows
    // that the curve bends the same way below zero.
    mixer.play(constantClip(-5.0f, 100), 1.0f, 1.0f, false);
    const float negative = renderBlock(mixer, 1)[0];
    EXPECT_LT(negative, -0.8f);
    EXPECT_GE(negative, -1.0f);
}

TEST_F(AudioMixerTest, BrokenSamplesNeverReachTheOutput) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples = {std::numeric_limits<float>::quiet_NaN(),
                     std::numeric_limits<float>::infinity(),
                     -std::numeric_limits<float>::infinity(), 0.25f};
    mixer.play(clip, 1.0f, 1.0f, false);
    mixer.play(constantClip(0.1f, 4), 1.0f, 1.0f, false);
    const std::vector<float> block = renderBlock(mixer, 4);
    for (const float sample : block) {
        ASSERT_FALSE(std::isnan(sample));
        ASSERT_LE(std::fabs(sample), 1.0f);
    }
    // Entry 6 is the left side of frame 3, where the good sample 0.25 meets 0.1 from the other
    // voice. The broken samples before it must not leak into this frame, nor may they silence the
    // second voice.
    EXPECT_NEAR(block[6], 0.35f, kTolerance);
}

// --- Pitch and duration ---------------------------------------------------------------

struct DurationCase {
    // A voice moves pitch * clipRate / 44100 clip frames per output frame, and a started step
    // counts as a whole output frame. So 101 frames at pitch 2 take 50.5, rounded up to 51, and
    // 100 frames at 22050 Hz take 200.
    float pitch;
    int clipRate;
    int clipFrames;
    int expectedFrames;
};

std::ostream& operator<<(std::ostream& out, const DurationCase& c) {
    return out << "pitch " << c.pitch << ", " << c.clipFrames << " frames at " << c.clipRate
               << " Hz";
}

class AudioMixerDurationTest : public AudioMixerTest,
                               public ::testing::WithParamInterface<DurationCase> {};

TEST_P(AudioMixerDurationTest, VoicePlaysForClipLengthOverPitch) {
    const DurationCase c = GetParam();
    const VoiceId voice =
        mixer.play(constantClip(0.1f, c.clipFrames, c.clipRate), 1.0f, c.pitch, false);
    EXPECT_EQ(framesUntilEnd(mixer, voice, 10 * c.clipFrames), c.expectedFrames);
}

// The one-frame clip at pitch 4 is the lower limit: its first frame is still heard although a
// single step jumps far past the end.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioMixerDurationTest,
    ::testing::Values(DurationCase{1.0f, 44100, 100, 100}, DurationCase{2.0f, 44100, 100, 50},
                      DurationCase{0.5f, 44100, 100, 200}, DurationCase{2.0f, 44100, 101, 51},
                      DurationCase{4.0f, 44100, 1, 1}, DurationCase{1.0f, 22050, 100, 200},
                      DurationCase{2.0f, 22050, 100, 100}));

TEST_F(AudioMixerTest, VoiceEndsExactlyAfterItsLastFrameIsRendered) {
    const VoiceId voice = mixer.play(constantClip(0.5f, 100), 1.0f, 1.0f, false);
    const std::vector<float> first = renderBlock(mixer, 99);
    EXPECT_TRUE(mixer.isPlaying(voice));
    // The last entry is the right side of frame 98, so 99 rendered frames leave exactly one to
    // play.
    EXPECT_NEAR(first.back(), 0.5f, kTolerance);
    const std::vector<float> rest = renderBlock(mixer, 2);
    EXPECT_NEAR(rest[0], 0.5f, kTolerance);  // frame 99, the last one
    // Entry 2 is the left side of the second frame, which lies past the clip. The rest of a block
    // after a voice ends must be silence, not a repeat of the last sample.
    EXPECT_EQ(rest[2], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(AudioMixerTest, PitchTwoSkipsEveryOtherFrame) {
    mixer.play(rampClip(100), 1.0f, 2.0f, false);
    const std::vector<float> block = renderBlock(mixer, 50);
    // Output frame k reads clip frame 2k, and its left sample sits at entry 2k of the interleaved
    // block. The two indices look alike but have different reasons.
    for (int k = 0; k < 50; ++k) {
        ASSERT_NEAR(block[2 * k], rampAt(2 * k), kTolerance) << "frame " << k;
    }
}

TEST_F(AudioMixerTest, PitchHalfInterpolatesBetweenFrames) {
    mixer.play(rampClip(100), 1.0f, 0.5f, false);
    // 198 half steps reach position 98.5, halfway between the last two frames. The check stops
    // there because position 99.5 would have no following frame to blend with.
    const std::vector<float> block = renderBlock(mixer, 198);
    for (int k = 0; k < 198; ++k) {
        ASSERT_NEAR(block[2 * k], rampAt(k * 0.5), kTolerance) << "frame " << k;
    }
}

TEST_F(AudioMixerTest, SetPitchChangesSpeedFromTheCurrentPosition) {
    const VoiceId voice = mixer.play(rampClip(100), 1.0f, 1.0f, false);
    renderBlock(mixer, 10);
    ASSERT_TRUE(mixer.setPitch(voice, 3.0f));
    const std::vector<float> block = renderBlock(mixer, 3);
    // Ten frames at pitch 1 leave the voice at position 10. That frame is read first and the new
    // step of 3 applies afterwards, giving 10, 13 and 16.
    EXPECT_NEAR(block[0], rampAt(10), kTolerance);
    EXPECT_NEAR(block[2], rampAt(13), kTolerance);
    EXPECT_NEAR(block[4], rampAt(16), kTolerance);
}

TEST_F(AudioMixerTest, ZeroOrNegativePitchHoldsTheVoiceSilentInPlace) {
    // The three values share one rule: a pitch that is not above zero stops movement. NaN is
    // listed because it fails every ordered comparison, so a test written as pitch <= 0 would let
    // it through.
    for (const float held : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const VoiceId voice = mixer.play(rampClip(100), 1.0f, 1.0f, false);
        renderBlock(mixer, 20);
        mixer.setPitch(voice, held);
        // A held voice must give silence rather than repeat the sample it stands on, which would
        // come out as a constant offset.
        expectEveryFrame(renderBlock(mixer, 500), 0.0f, 0.0f);
        EXPECT_TRUE(mixer.isPlaying(voice)) << "pitch " << held;
        mixer.setPitch(voice, 1.0f);
        // Position 20 is where the first block left the voice, so the 500 held frames must not
        // have moved it.
        EXPECT_NEAR(renderBlock(mixer, 1)[0], rampAt(20), kTolerance) << "pitch " << held;
        // The voice would otherwise go on playing and add to the silence expected from the next
        // pitch value.
        mixer.stop(voice);
    }
}

TEST_F(AudioMixerTest, HugePitchEndsAOneShotAndKeepsALoopFinite) {
    // Both voices read frame 0 first and then take a step too large for an integer index. The
    // one-shot is simply past its end, but the looping voice has to wrap, and an infinite step has
    // no finite remainder.
    const VoiceId oneShot = mixer.play(rampClip(100), 1.0f, 1e30f, false);
    const VoiceId looping =
        mixer.play(rampClip(100), 1.0f, std::numeric_limits<float>::infinity(), true);
    renderBlock(mixer, 2);
    EXPECT_FALSE(mixer.isPlaying(oneShot));
    EXPECT_TRUE(mixer.isPlaying(looping));
    for (const float sample : renderBlock(mixer, 100)) {
        ASSERT_TRUE(std::isfinite(sample));
    }
}

// --- Advancing without mixing ---------------------------------------------------------

struct AdvanceCase {
    // Each row is played on two mixers, one rendering and one merely advancing, so it needs no
    // expected result: the rendering mixer supplies it.
    float pitch;
    int clipRate;
    int clipFrames;
    bool loop;
    int block;  // output frames per step
};

std::ostream& operator<<(std::ostream& out, const AdvanceCase& c) {
    return out << "pitch " << c.pitch << ", " << c.clipFrames << " frames at " << c.clipRate
               << " Hz" << (c.loop ? ", looping" : "") << ", blocks of " << c.block;
}

class AudioMixerAdvanceTest : public AudioMixerTest,
                              public ::testing::WithParamInterface<AdvanceCase> {};

// Advancing must leave a voice where rendering would: the same block ends it, and the next
// rendered frame reads the same place of the clip.
TEST_P(AudioMixerAdvanceTest, AdvanceMovesVoicesAsFarAsRendering) {
    const AdvanceCase c = GetParam();
    AudioMixer silent;
    const auto clip = rampClip(c.clipFrames);
    // The ramp clip is copied so that the rate can be changed without touching the clip that
    // rampClip returned. Both mixers then share the copy.
    auto timed = std::make_shared<AudioClip>(*clip);
    timed->sampleRate = c.clipRate;
    const VoiceId heard = mixer.play(timed, 1.0f, c.pitch, c.loop);
    const VoiceId unheard = silent.play(timed, 1.0f, c.pitch, c.loop);
    for (int step = 0; step < 40; ++step) {
        renderBlock(mixer, c.block);
        silent.advance(c.block);
        ASSERT_EQ(silent.isPlaying(unheard), mixer.isPlaying(heard)) << "after block " << step;
        // Comparing positions means rendering one frame on each side, and that probe moves both
        // voices as well. A step therefore covers c.block + 1 output frames, with the two mixers
        // staying level. Once the voices have ended, both probes read silence.
        ASSERT_NEAR(renderBlock(silent, 1)[0], renderBlock(mixer, 1)[0], kTolerance)
            << "after block " << step;
    }
}

// The rows mix whole and fractional steps, one-shots and loops. At pitch 64 the ten-frame loop is
// passed more than six times per output frame, so wrapping by subtracting the length once would
// not be enough; the last row checks that a held voice stays put under advance() too.
INSTANTIATE_TEST_SUITE_P(Table, AudioMixerAdvanceTest,
                         ::testing::Values(AdvanceCase{1.0f, 44100, 5000, false, 735},
                                           AdvanceCase{1.0f, 44100, 7350, false,
                                                       735},  // ends on a block's edge
                                           AdvanceCase{0.7f, 44100, 9000, false, 735},
                                           AdvanceCase{2.0f, 22050, 3001, false, 100},
                                           AdvanceCase{1.0f, 44100, 1000, true, 735},
                                           AdvanceCase{1.3f, 44100, 997, true, 64},
                                           AdvanceCase{64.0f, 44100, 10, true, 735},
                                           AdvanceCase{0.0f, 44100, 100, false, 735}));

TEST_F(AudioMixerTest, AdvanceMixesNothingAndIgnoresEmptySteps) {
    const VoiceId voice = mixer.play(rampClip(100), 1.0f, 1.0f, false);
    // Neither call may move the voice: a negative count that was applied would pull the position
    // back and spoil the reading at frame 40 below.
    mixer.advance(0);
    mixer.advance(-5);
    mixer.advance(40);
    EXPECT_TRUE(mixer.isPlaying(voice));
    EXPECT_NEAR(renderBlock(mixer, 1)[0], rampAt(40), kTolerance);
    // The 40 advanced frames and the single rendered one leave 59 of 100, so this call ends the
    // voice exactly on its last frame.
    mixer.advance(59);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

// --- Looping --------------------------------------------------------------------------

TEST_F(AudioMixerTest, LoopingVoicePlaysPastItsEndUntilStopped) {
    const VoiceId voice = mixer.play(rampClip(100), 1.0f, 1.0f, true);
    // 350 frames are three and a half passes, so the seam is crossed three times and the voice is
    // stopped in the middle of a pass.
    const std::vector<float> block = renderBlock(mixer, 350);
    EXPECT_TRUE(mixer.isPlaying(voice));
    for (int k = 0; k < 350; ++k) {
        ASSERT_NEAR(block[2 * k], rampAt(k % 100), kTolerance) << "frame " << k;
    }
    ASSERT_TRUE(mixer.stop(voice));
    EXPECT_FALSE(mixer.isPlaying(voice));
    expectEveryFrame(renderBlock(mixer, 100), 0.0f, 0.0f);
}

TEST_F(AudioMixerTest, LoopWrapsByTheRemainderAtAPitchThatDoesNotDivideTheLength) {
    mixer.play(rampClip(100), 1.0f, 3.0f, true);
    const std::vector<float> block = renderBlock(mixer, 250);
    // Step 34 lands on 102, which must continue at frame 2. Going back to frame 0 at the seam
    // would shift every later frame and make the loop drift.
    for (int k = 0; k < 250; ++k) {
        ASSERT_NEAR(block[2 * k], rampAt((3 * k) % 100), kTolerance) << "frame " << k;
    }
}

TEST_F(AudioMixerTest, LoopBlendsItsLastFrameIntoItsFirst) {
    mixer.play(rampClip(4), 1.0f, 0.5f, true);  // frames 0, 1, 2, 3, then back to 0
    const std::vector<float> block = renderBlock(mixer, 9);
    // Output frame 7 reads position 3.5, between the last frame and the one after it. In a loop
    // that neighbour is frame 0; holding the last frame instead would make an audible step at the
    // seam.
    EXPECT_NEAR(block[2 * 7], (rampAt(3) + rampAt(0)) / 2, kTolerance);
    EXPECT_NEAR(block[2 * 8], rampAt(0), kTolerance);
}

TEST_F(AudioMixerTest, ClearingLoopLetsTheVoiceEndAtTheEndOfThisPass) {
    const VoiceId voice = mixer.play(constantClip(0.1f, 100), 1.0f, 1.0f, true);
    // 130 frames are one full pass plus 30, so 70 remain once looping is switched off. Measuring
    // from the start of the voice would find it already past its end.
    renderBlock(mixer, 130);
    ASSERT_TRUE(mixer.setLoop(voice, false));
    EXPECT_EQ(framesUntilEnd(mixer, voice, 1000), 70);
}

// --- Restart and stop -----------------------------------------------------------------

TEST_F(AudioMixerTest, RestartGoesBackToTheFirstFrame) {
    const VoiceId voice = mixer.play(rampClip(100), 1.0f, 1.0f, false);
    // The block holds 60 frames, and entry 2 * 59 is the left side of the last one.
    EXPECT_NEAR(renderBlock(mixer, 60)[2 * 59], rampAt(59), kTolerance);
    ASSERT_TRUE(mixer.restart(voice));
    EXPECT_NEAR(renderBlock(mixer, 1)[0], rampAt(0), kTolerance);
    // And it now runs the whole clip again.
    EXPECT_EQ(framesUntilEnd(mixer, voice, 1000), 99);
}

TEST_F(AudioMixerTest, RestartKeepsVolumePitchAndLoop) {
    const VoiceId voice = mixer.play(rampClip(100), 0.5f, 2.0f, true);
    // At pitch 2 this moves the voice to position 60, well away from the start.
    renderBlock(mixer, 30);
    mixer.restart(voice);
    const std::vector<float> block = renderBlock(mixer, 2);
    EXPECT_NEAR(block[0], rampAt(0) * 0.5f, kTolerance);
    // The second frame reads position 2, so the pitch survived the restart, and the factor 0.5
    // shows that the volume did too.
    EXPECT_NEAR(block[2], rampAt(2) * 0.5f, kTolerance);
}

TEST_F(AudioMixerTest, RestartDoesNotReviveAnEndedVoice) {
    const VoiceId voice = mixer.play(constantClip(0.5f, 10), 1.0f, 1.0f, false);
    renderBlock(mixer, 10);
    // The voice ended with the block above, so its id no longer refers to anything and the call
    // reports false instead of starting the clip again.
    EXPECT_FALSE(mixer.restart(voice));
    EXPECT_FALSE(mixer.isPlaying(voice));
    expectEveryFrame(renderBlock(mixer, 10), 0.0f, 0.0f);
}

TEST_F(AudioMixerTest, StopSilencesOnlyItsOwnVoice) {
    const VoiceId a = mixer.play(constantClip(0.2f, 100), 1.0f, 1.0f, true);
    const VoiceId b = mixer.play(constantClip(0.3f, 100), 1.0f, 1.0f, true);
    ASSERT_TRUE(mixer.stop(a));
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_TRUE(mixer.isPlaying(b));
    expectEveryFrame(renderBlock(mixer, 10), 0.3f, 0.3f);
}

// --- Ids ------------------------------------------------------------------------------

TEST_F(AudioMixerTest, StaleIdsAreHarmlessEvenAfterTheirSlotIsReused) {
    const VoiceId old = mixer.play(constantClip(0.2f, 100), 1.0f, 1.0f, false);
    mixer.stop(old);
    const VoiceId fresh = mixer.play(constantClip(0.4f, 100), 1.0f, 1.0f, false);
    ASSERT_EQ(fresh.slot, old.slot);  // the slot was reused; only the generation tells them apart
    ASSERT_NE(fresh, old);

    // Each call has to compare the generation before it touches the slot. Looking up the slot
    // alone would mute, speed up or stop the new voice through an id that its owner believes dead.
    EXPECT_FALSE(mixer.isPlaying(old));
    EXPECT_FALSE(mixer.setVolume(old, 0.0f));
    EXPECT_FALSE(mixer.setPitch(old, 2.0f));
    EXPECT_FALSE(mixer.setLoop(old, true));
    EXPECT_FALSE(mixer.restart(old));
    EXPECT_FALSE(mixer.stop(old));

    EXPECT_TRUE(mixer.isPlaying(fresh));
    EXPECT_NEAR(renderBlock(mixer, 1)[0], 0.4f, kTolerance);
    EXPECT_EQ(framesUntilEnd(mixer, fresh, 1000), 99);  // pitch and loop untouched
}

TEST_F(AudioMixerTest, PlayedOutIdsGoStaleToo) {
    // Here the voice ends by running out instead of by stop(), and its id must expire in the same
    // way. Game code often holds on to such ids, since nothing tells it that a sound has finished.
    const VoiceId old = mixer.play(constantClip(0.2f, 5), 1.0f, 1.0f, false);
    renderBlock(mixer, 5);
    const VoiceId fresh = mixer.play(constantClip(0.4f, 100), 1.0f, 1.0f, false);
    EXPECT_FALSE(mixer.setVolume(old, 0.0f));
    EXPECT_FALSE(mixer.stop(old));
    EXPECT_TRUE(mixer.isPlaying(fresh));
    EXPECT_NEAR(renderBlock(mixer, 1)[0], 0.4f, kTolerance);
}

TEST_F(AudioMixerTest, EmptyAndMadeUpIdsAreHarmless) {
    const VoiceId live = mixer.play(constantClip(0.2f, 100), 1.0f, 1.0f, false);
    // The made-up ids cover the default value, the live slot with generation 0, the live slot one
    // generation ahead, and a slot far beyond the single one in use, which must be rejected before
    // it is used as an index.
    for (const VoiceId bogus : {VoiceId{}, VoiceId{live.slot, 0},
                                VoiceId{live.slot, live.generation + 1}, VoiceId{999, 1}}) {
        EXPECT_FALSE(bogus == live);
        EXPECT_FALSE(mixer.isPlaying(bogus));
        EXPECT_FALSE(mixer.stop(bogus));
        EXPECT_FALSE(mixer.setVolume(bogus, 0.0f));
        EXPECT_FALSE(mixer.restart(bogus));
    }
    EXPECT_TRUE(mixer.isPlaying(live));
    EXPECT_FALSE(VoiceId{}.valid());
    EXPECT_TRUE(live.valid());
}

TEST_F(AudioMixerTest, EndedVoicesFreeTheirSlotsForNewOnes) {
    // Both voices end within their round, so no more than two slots are needed at once. After 200
    // voices the next one must still get slot 0 or 1; a higher number would mean that ended voices
    // keep their slots.
    for (int round = 0; round < 100; ++round) {
        mixer.play(constantClip(0.1f, 10), 1.0f, 1.0f, false);
        mixer.play(constantClip(0.1f, 10), 1.0f, 1.0f, false);
        renderBlock(mixer, 10);
    }
    const VoiceId voice = mixer.play(constantClip(0.1f, 10), 1.0f, 1.0f, false);
    EXPECT_LT(voice.slot, 2u);
}

// --- Clips that cannot play -----------------------------------------------------------

TEST_F(AudioMixerTest, UnplayableClipsGiveTheEmptyIdAndStaySilent) {
    auto threeChannels = std::make_shared<AudioClip>();
    threeChannels->channels = 3;
    threeChannels->samples.assign(30, 0.5f);
    auto raggedStereo = std::make_shared<AudioClip>();
    raggedStereo->channels = 2;
    // 31 samples cannot be split into left and right pairs, so the last frame would read past the
    // buffer.
    raggedStereo->samples.assign(31, 0.5f);
    auto zeroRate = std::make_shared<AudioClip>();
    zeroRate->sampleRate = 0;
    zeroRate->samples.assign(30, 0.5f);
    auto empty = std::make_shared<AudioClip>();

    // The list adds a null pointer and a clip without samples to the malformed ones. All are asked
    // to loop, where a clip of zero length would give the wrap nothing to divide by.
    for (const testing::ClipPtr& clip :
         {testing::ClipPtr{}, testing::ClipPtr{threeChannels}, testing::ClipPtr{raggedStereo},
          testing::ClipPtr{zeroRate}, testing::ClipPtr{empty}}) {
        const VoiceId voice = mixer.play(clip, 1.0f, 1.0f, true);
        EXPECT_FALSE(voice.valid());
        EXPECT_FALSE(mixer.isPlaying(voice));
    }
    EXPECT_EQ(mixer.playingCount(), 0u);
    expectEveryFrame(renderBlock(mixer, 10), 0.0f, 0.0f);
}

TEST_F(AudioMixerTest, VoiceKeepsItsClipAliveAfterTheCallerDropsIt) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(50, 0.25f);
    // A weak pointer watches the clip without owning it, so it shows whether the mixer still holds
    // a reference.
    std::weak_ptr<const AudioClip> watch = clip;
    // Moving the pointer gives up the test's own reference, which leaves the voice as the owner.
    const VoiceId voice = mixer.play(std::move(clip), 1.0f, 1.0f, true);
    EXPECT_FALSE(watch.expired());
    // 80 frames of a 50-frame clip cross the loop seam, so the samples are read again after the
    // caller has let go of them.
    expectEveryFrame(renderBlock(mixer, 80), 0.25f, 0.25f);
    mixer.stop(voice);
    // stop() has to release the clip at once; keeping it until the slot is reused would hold its
    // memory for as long as no new sound starts.
    EXPECT_TRUE(watch.expired());
}

TEST_F(AudioMixerTest, BadRenderArgumentsDoNothing) {
    const VoiceId voice = mixer.play(constantClip(0.1f, 10), 1.0f, 1.0f, false);
    mixer.render(nullptr, 10);
    // 7.0 lies outside the output range, so any write by render(), even of silence, would show.
    float frame[2] = {7.0f, 7.0f};
    mixer.render(frame, 0);
    mixer.render(frame, -5);
    EXPECT_EQ(frame[0], 7.0f);
    EXPECT_EQ(framesUntilEnd(mixer, voice, 100), 10);  // nothing advanced
}

// --- Two threads ----------------------------------------------------------------------

// The audio back end renders on its own thread while the game steers voices; run both at
// once for a fixed amount of work each (a race shows under the thread sanitizer, and a torn
// voice as a crash or an out-of-range sample here).
TEST_F(AudioMixerTest, RenderingWhileTheGameSteersVoicesIsSafe) {
    const testing::ClipPtr clip = rampClip(300);
    // The thread and the loop below share the mixer and the clip, and the clip is not modified
    // after this point. A failed ASSERT in the lambda returns from the lambda alone, so the join
    // below is still reached.
    std::thread audio([this] {
        std::vector<float> block(2 * 128);
        for (int i = 0; i < 200; ++i) {
            mixer.render(block.data(), 128);
            for (const float sample : block) {
                ASSERT_LE(std::fabs(sample), 1.0f);
            }
        }
    });
    std::vector<VoiceId> voices;
    for (int i = 0; i < 2000; ++i) {
        // Pitch cycles through 0.5, 1.0, 1.5 and 2.0, and every third voice loops, so voices end
        // at scattered moments while others have to be stopped.
        voices.push_back(mixer.play(clip, 0.5f, 0.5f + (i % 4) * 0.5f, i % 3 == 0));
        // The divided indices never exceed i, so they are valid, and they trail further behind as
        // i grows. The calls therefore hit a mixture of live and expired ids while the other
        // thread is ending voices.
        mixer.setVolume(voices[i / 2], 0.25f);
        mixer.restart(voices[i / 3]);
        if (i % 2 == 0) {
            mixer.stop(voices[i / 4]);
        }
        mixer.isPlaying(voices[i / 5]);
    }
    // Joining comes before the final count, and a thread object destroyed while still joinable
    // would terminate the program.
    audio.join();
    // Looping voices do not end by themselves, and recent one-shots may have had no time to
    // finish. Stopping an id that has already expired changes nothing, so the whole list can be
    // walked.
    for (const VoiceId voice : voices) {
        mixer.stop(voice);
    }
    EXPECT_EQ(mixer.playingCount(), 0u);
}

}  // namespace
}  // namespace engine
