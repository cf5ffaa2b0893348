/*
 * Checks how a clip's frame count, length in seconds and fault text follow from its channel count,
 * sample rate and flat sample buffer. The tests set those fields directly and then query the clip,
 * so each result depends on the assigned values and the defaults left in place. A table drives
 * problem(), which returns an empty string for a usable clip and otherwise a message that names
 * the clip and the fault.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioClipTest, FramesAndLengthCountOneSamplePerChannel) {
    // Channels and rate stay at their defaults, so a length of exactly 1.0 also pins those
    // defaults to one channel at 44100 Hz.
    AudioClip mono;
    mono.samples.assign(44100, 0.0f);
    EXPECT_EQ(mono.frames(), 44100u);
    EXPECT_DOUBLE_EQ(mono.lengthSeconds(), 1.0);

    // The same 44100 samples now form 44100 / 2 = 22050 frames, which last 22050 / 44100 = 0.5
    // seconds.
    AudioClip stereo;
    stereo.channels = 2;
    stereo.samples.assign(44100, 0.0f);
    EXPECT_EQ(stereo.frames(), 22050u);
    EXPECT_DOUBLE_EQ(stereo.lengthSeconds(), 0.5);

    AudioClip slow;
    slow.sampleRate = 22050;
    slow.samples.assign(44100, 0.0f);
    EXPECT_DOUBLE_EQ(slow.lengthSeconds(), 2.0);
}

struct ProblemCase {
    const char* label;
    int channels;
    int sampleRate;
    std::size_t samples;
    const char* expectedFragment;  // empty: the clip is fine
};

class AudioClipProblemTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(AudioClipProblemTest, NamesTheClipAndWhatIsWrong) {
    const ProblemCase c = GetParam();
    AudioClip clip;
    clip.name = "Ding";
    clip.channels = c.channels;
    clip.sampleRate = c.sampleRate;
    clip.samples.assign(c.samples, 0.0f);
    const std::string problem = clip.problem();
    // Fine clips need their own branch: searching for an empty fragment succeeds at position 0 of
    // any string, so the checks below could not prove that no problem was reported.
    if (std::string(c.expectedFragment).empty()) {
        EXPECT_EQ(problem, "");
        return;
    }
    EXPECT_NE(problem.find("'Ding'"), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.expectedFragment), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioClipProblemTest,
    ::testing::Values(ProblemCase{"mono", 1, 44100, 10, ""},
                      ProblemCase{"stereo", 2, 44100, 10, ""},
                      ProblemCase{"emptyIsFine", 1, 44100, 0, ""},
                      ProblemCase{"threeChannels", 3, 44100, 9, "3 channels"},
                      ProblemCase{"noChannels", 0, 44100, 9, "0 channels"},
                      ProblemCase{"zeroRate", 1, 0, 9, "sample rate 0"},
                      ProblemCase{"negativeRate", 1, -8000, 9, "sample rate -8000"},
                      ProblemCase{"raggedStereo", 2, 44100, 9, "odd number of samples (9)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipTest, UnusableClipsHaveNoFramesOrLength) {
    AudioClip clip;
    clip.channels = 0;  // frames() must not divide by it
    clip.samples.assign(10, 0.0f);
    EXPECT_EQ(clip.frames(), 0u);
    clip.channels = 1;
    clip.sampleRate = 0;
    EXPECT_EQ(clip.lengthSeconds(), 0.0);
}

}  // namespace
}  // namespace engine
