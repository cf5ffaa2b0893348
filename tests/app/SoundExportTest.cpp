// tdgame --export-sounds DIR: every generated effect and music loop as a WAV file of the game's
// own sound, not clipped, not silent, effects starting and ending quietly, loops seamless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/audio/SoundBank.h"

namespace {

namespace fs = std::filesystem;

// Runs the real game program as a child process to export its sounds, then reads the files back
// and measures them. runGame returns the exit code and leaves the program's output in the scratch
// folder; readWav turns a file into float samples, or into an empty Wav when the layout is not the
// expected one. The main test compares each file with the sound SoundBank makes in this process,
// then checks loudness, edges and loop seams.
struct Wav {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<float> samples;  // interleaved, -1 to 1
    // A frame is one sample for each channel. The test on channels keeps an empty Wav from
    // dividing by zero.
    size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
};

// Reads a little-endian number of up to 4 bytes, starting from the highest: 44 AC 00 00 in hex
// becomes 0xAC44, which is 44100. at() throws if the range passes the end.
uint32_t le(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes.at(at + static_cast<size_t>(i));
    }
    return value;
}

Wav readWav(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    Wav wav;
    // The size is tested first, so the fixed offsets below all lie inside the file. A missing file
    // reads as no bytes and also ends here.
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 16) != "WAVEfmt ") {
        return wav;
    }
    wav.format = static_cast<int>(le(bytes, 20, 2));
    wav.channels = static_cast<int>(le(bytes, 22, 2));
    wav.rate = static_cast<int>(le(bytes, 24, 4));
    wav.bits = static_cast<int>(le(bytes, 34, 2));
    const uint32_t dataBytes = le(bytes, 40, 4);
    // The samples must start at byte 44 and fill the rest of the file exactly; a further chunk or
    // a cut-off file is refused.
    if (std::string(bytes.begin() + 36, bytes.begin() + 40) != "data" ||
        44 + dataBytes != bytes.size()) {
        // A fresh Wav, not the half-filled one, so that the caller's check for format 1 fails.
        return Wav{};
    }
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        // The cast restores the sign: 0xFFFF is read as 65535 and becomes -1.
        const auto value = static_cast<int16_t>(le(bytes, i, 2));
        wav.samples.push_back(static_cast<float>(value) / 32767.0f);
    }
    return wav;
}

int runGame(const std::string& args, const fs::path& scratch) {
    const int raw = std::system((std::string(TD_GAME_BINARY) + " " + args + " >" +
                                 (scratch / "out").string() + " 2>" + (scratch / "err").string())
                                    .c_str());
    // system() returns a wait status, not the exit code itself, so it has to be unpacked; -1
    // stands for anything but a normal exit.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class SoundExport : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    // SetUp still clears it, as an id can come round again.
    fs::path scratch = fs::temp_directory_path() / ("tdgame-sounds-" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }
};

TEST_F(SoundExport, WritesEverySoundAsAWavFileThatSoundsRight) {
    const fs::path folder = scratch / "sounds" / "new";  // made when missing
    ASSERT_EQ(runGame("--export-sounds " + folder.string(), scratch), 0);

    const std::vector<std::string> names = game::SoundBank::names();
    ASSERT_GT(names.size(), 30u);
    // Together with reading one file per name below, the equal count shows that nothing extra was
    // written.
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(folder), {})), names.size());
    int loops = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Wav wav = readWav(folder / (name + ".wav"));
        ASSERT_EQ(wav.format, 1) << "plain PCM";
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.rate, 44100);
        ASSERT_TRUE(wav.channels == 1 || wav.channels == 2);
        const auto clip = game::SoundBank::make(name);
        EXPECT_EQ(wav.frames(), clip->frames()) << "the whole sound";
        EXPECT_GT(wav.frames(), 44100u / 50u) << "longer than 20 ms";

        float peak = 0.0f;
        float largestStep = 0.0f;
        const auto stride = static_cast<size_t>(wav.channels);
        for (size_t i = 0; i < wav.samples.size(); ++i) {
            peak = std::max(peak, std::abs(wav.samples[i]));
            // Samples are interleaved, so the previous one of the same channel lies `stride` back;
            // the first frame has none.
            if (i >= stride) {
                largestStep =
                    std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - stride]));
            }
        }
        EXPECT_GT(peak, 0.05f) << "not silent";
        EXPECT_LT(peak, 0.9f) << "below the limiter's ceiling: nothing clips";

        if (game::SoundBank::loops(name)) {
            ++loops;
            EXPECT_GT(wav.frames(), 44100u * 4) << "a music loop lasts some seconds";
            // Played round, the step from the last frame to the first is no bigger than the
            // steps inside the loop: no click at the seam.
            for (size_t c = 0; c < stride; ++c) {
                // In stereo, sample 0 is compared with the one two from the end, the left
                // channel's last. The limit, largestStep, is taken over both channels together.
                const float seam =
                    std::abs(wav.samples[c] - wav.samples[wav.samples.size() - stride + c]);
                EXPECT_LE(seam, largestStep) << "channel " << c;
            }
        } else {
            for (size_t c = 0; c < stride; ++c) {
                // 0.02 is about 655 of the 32767 steps of a 16-bit sample.
                EXPECT_LT(std::abs(wav.samples[c]), 0.02f) << "starts quietly";
                EXPECT_LT(std::abs(wav.samples[wav.samples.size() - stride + c]), 0.02f)
                    << "ends quietly";
            }
        }
    }
    EXPECT_EQ(loops, 6) << "the title's and each difficulty's music";
}

TEST_F(SoundExport, AFolderThatCannotBeMadeIsAClearError) {
    std::ofstream(scratch / "taken") << "a file, not a folder";
    // A folder cannot be made beneath a plain file. Exit code 1 stands for this failure, 2 for the
    // missing argument below.
    EXPECT_EQ(runGame("--export-sounds " + (scratch / "taken" / "sounds").string(), scratch), 1);
    // Read before the next runGame, which overwrites the same file.
    std::ifstream err(scratch / "err");
    const std::string message((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(message.find("cannot make the folder"), std::string::npos) << message;
    EXPECT_EQ(runGame("--export-sounds", scratch), 2) << "a folder is needed";
}

}  // namespace
