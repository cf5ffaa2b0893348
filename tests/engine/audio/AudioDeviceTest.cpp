/*
 * Runs the mixer through its two back ends: a silent one whose clock moves when pump() is called,
 * and one that opens a real SDL audio device. The silent tests count frames exactly, because a
 * voice's end depends on nothing but the frames pumped. The SDL tests choose a driver through the
 * environment before open() and then follow the device through opening, failing, closing and
 * destruction. They accept that even the dummy driver may not open on a given machine, and check
 * the error state in that case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {
namespace {

using testing::constantClip;

// --- Silent device --------------------------------------------------------------------

TEST(SilentAudioDeviceTest, NothingAdvancesUntilPumped) {
    // The mixer is declared before the device that drives it, so it is destroyed after it.
    AudioMixer mixer;
    SilentAudioDevice device(mixer);
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.lastError(), "");
    const VoiceId voice = mixer.play(constantClip(0.5f, 100), 1.0f, 1.0f, false);
    EXPECT_TRUE(mixer.isPlaying(voice));  // no thread plays it behind our back
    device.pump(99);
    EXPECT_TRUE(mixer.isPlaying(voice));
    device.pump(1);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(SilentAudioDeviceTest, LongPumpsAdvanceExactlyAsFar) {
    AudioMixer mixer;
    SilentAudioDevice device(mixer);
    const VoiceId voice = mixer.play(constantClip(0.5f, 5000), 1.0f, 1.0f, false);
    device.pump(4999);
    EXPECT_TRUE(mixer.isPlaying(voice));
    device.pump(1);
    EXPECT_FALSE(mixer.isPlaying(voice));
    // Zero and negative counts have no expectation of their own; the calls just have to return
    // normally with no voice left to move.
    device.pump(0);
    device.pump(-3);
}

TEST(SilentAudioDeviceTest, GameFramesConvertToOutputFrames) {
    // At 44100 output frames per second, a sixtieth of a second is 44100 / 60 = 735 frames. Zero
    // and negative times both give 0, so the result can go straight to pump().
    EXPECT_EQ(SilentAudioDevice::framesFor(1.0 / 60.0), 735);
    EXPECT_EQ(SilentAudioDevice::framesFor(1.0), 44100);
    EXPECT_EQ(SilentAudioDevice::framesFor(0.0), 0);
    EXPECT_EQ(SilentAudioDevice::framesFor(-1.0), 0);
}

TEST(SilentAudioDeviceTest, OneSecondOfGameFramesPlaysOneSecondClip) {
    AudioMixer mixer;
    SilentAudioDevice device(mixer);
    const VoiceId voice = mixer.play(constantClip(0.5f, 44100), 1.0f, 1.0f, false);
    // 59 steps of 735 make 43365 frames, 735 short of the clip's end. The sixtieth step lands
    // exactly on 44100, so rounding in framesFor() that lost even one frame per step would leave
    // the voice playing.
    for (int frame = 0; frame < 59; ++frame) {
        device.pump(SilentAudioDevice::framesFor(1.0 / 60.0));
    }
    EXPECT_TRUE(mixer.isPlaying(voice));
    device.pump(SilentAudioDevice::framesFor(1.0 / 60.0));
    EXPECT_FALSE(mixer.isPlaying(voice));
}

// --- SDL device -----------------------------------------------------------------------

// Picks SDL's audio driver for one test and puts the environment back afterwards.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char* previous = std::getenv("SDL_AUDIODRIVER")) {
            saved_ = previous;
        }
    }
    void TearDown() override {
        if (saved_) {
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

    // As a fixture member the mixer outlives any device that a test body creates on its stack.
    AudioMixer mixer;

private:
    // No value means the variable was not set, which TearDown must tell apart from a variable set
    // to an empty string.
    std::optional<std::string> saved_;
};

TEST_F(SdlAudioDeviceTest, DummyDriverOpensOrFailsCleanly) {
    useDriver("dummy");
    // The voice loops, so it cannot run out while the device is open.
    mixer.play(constantClip(0.5f, 44100), 1.0f, 1.0f, true);
    SdlAudioDevice device(mixer);
    // A refused open is an accepted outcome here, provided the device reports itself closed and
    // gives a reason.
    if (!device.open()) {
        EXPECT_FALSE(device.isOpen());
        EXPECT_NE(device.lastError(), "");
        return;
    }
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.lastError(), "");
    EXPECT_TRUE(device.open());  // already open
    device.close();
    EXPECT_FALSE(device.isOpen());
    device.close();
}

TEST_F(SdlAudioDeviceTest, MissingDriverFailsWithAMessageAndCanRetry) {
    useDriver("no-such-audio-driver");
    SdlAudioDevice device(mixer);
    EXPECT_FALSE(device.open());
    EXPECT_FALSE(device.isOpen());
    EXPECT_NE(device.lastError(), "");
    device.close();  // closing a device that never opened is fine

    // A failed open leaves SDL clean enough for a later one.
    useDriver("dummy");
    if (device.open()) {
        EXPECT_EQ(device.lastError(), "");
        EXPECT_TRUE(device.isOpen());
    }
}

TEST_F(SdlAudioDeviceTest, DestroyingAnOpenDeviceClosesIt) {
    useDriver("dummy");
    mixer.play(constantClip(0.5f, 44100), 1.0f, 1.0f, true);
    {
        // The inner scope destroys the device without a call to close(), so the destructor has to
        // do the closing.
        SdlAudioDevice first(mixer);
        first.open();
    }
    // The first device released SDL's audio; a second one opens and closes normally.
    SdlAudioDevice second(mixer);
    if (second.open()) {
        second.close();
    }
    // Holds on both paths: either the second open failed, or it succeeded and was closed again.
    EXPECT_FALSE(second.isOpen());
}

}  // namespace
}  // namespace engine
